/*
 * Sends real requests to a loopback server and checks answers, failures, queueing, time-outs and
 * aborts. The server's answer() picks its reply by path, among them a silent one that keeps a
 * request under way for as long as a test needs it. Work runs on the task pool, and callbacks run
 * only when this thread delivers completions, so tests either finish everything with
 * finishRequests() or deliver in a loop while something is still pending. Tests that leave
 * requests hanging abort them before their locals go away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using namespace std::literals;
using test::LoopbackServer;

namespace {

LoopbackServer::Reply answer(const LoopbackServer::Request& request) {
    if (request.path == "/echo") return {.body = request.method + ' ' + request.body};
    if (request.path == "/large") return {.body = std::string(100'000, 'x')};
    if (request.path == "/silent") return {.silent = true};
    if (request.path.starts_with("/to/")) return {.status = 302, .location = request.path.substr(4)};
    if (request.path == "/loop") return {.status = 302, .location = "/loop"};
    return {.status = 404};
}

void finishRequests() {
    // Waits for the work first, since a completion exists only once its work has ended.
    tasks().waitUntilIdle();
    tasks().deliverCompletions();
}

http::Response fetch(http::Request request) {
    // The marker stands until the callback replaces it. It must still be there right after send(),
    // which may not call back from within itself, and must be gone once the requests are finished.
    http::Response result{.error = "No answer"};
    http::send(std::move(request), [&](const http::Response& response) { result = response; });
    EXPECT_EQ(result.error, "No answer");
    finishRequests();
    EXPECT_NE(result.error, "No answer");
    return result;
}

void sendInVain(const LoopbackServer& server) {
    // Occupies the queue for the caller. Waiting until the server has seen the request makes sure
    // that it is under way and not merely about to start.
    http::send({.url = server.url("/silent"), .queued = true}, {});
    while (server.requests().empty()) std::this_thread::yield();
}

}  // namespace

TEST(Http, GetsPostsAndFollowsRedirects) {
    const LoopbackServer server(answer);
    EXPECT_EQ(fetch({.url = server.url("/to//echo")}).body, "GET ");
    // The literal's suffix keeps the zero byte, so the body is three bytes long both ways.
    const http::Response posted =
        fetch({.url = server.url("/echo"), .method = http::Method::Post, .body = "a\0b"s});
    EXPECT_TRUE(posted.ok);
    EXPECT_EQ(posted.body, "POST a\0b"s);
}

TEST(Http, FailsOnEverythingButAWholeGoodAnswer) {
    const LoopbackServer server(answer);
    // Each text need only occur somewhere in the error. The large body is 100,000 bytes, one above
    // its cap. Names under the reserved top-level domain "invalid" are refused whatever their case
    // and with a final dot, and the target of a redirect is held to the same rules as a first
    // address, for downloads too.
    const std::pair<http::Request, std::string> cases[] = {
        {{.url = server.url("/absent")}, "404"},
        {{.url = server.url("/loop")}, "redirects"},
        {{.url = server.url("/large"), .maxResponseBytes = 99'999}, "too large"},
        {{.url = server.url("/silent"), .timeoutSeconds = 0.1f}, "Timeout"},
        {{.url = server.url("/to/ftp://127.0.0.1/file")}, "protocol"},
        {{.url = server.url("/to/file:///etc/passwd")}, "protocol"},
        {{.url = "ftp://127.0.0.1/file"}, "protocol"},
        {{.url = "file:///etc/passwd"}, "address"},
        {{.url = ""}, "address"},
        {{.url = "https://cues.voroziz.invalid/a"}, "reserved"},
        {{.url = "https://CUES.voroziz.Invalid./a"}, "reserved"},
        {{.url = server.url("/to/http://pictures.invalid/a.png")}, "reserved"},
        {{.url = server.url("/to/http://pictures.invalid/a.png"), .download = true}, "reserved"},
    };
    for (const auto& [request, reason] : cases) {
        const http::Response response = fetch(request);
        EXPECT_FALSE(response.ok) << request.url;
        // A failure hands over no part of a body, not even of one that had begun to arrive.
        EXPECT_EQ(response.body, "") << request.url;
        EXPECT_NE(response.error.find(reason), std::string::npos) << request.url << ": " << response.error;
    }
}

TEST(Http, OnlyQueuedRequestsWaitForTheirTurnAndAnAbortFailsThem) {
    const LoopbackServer server(answer);
    sendInVain(server);
    std::vector<bool> outcomes;
    const auto note = [&](const http::Response& response) { outcomes.push_back(response.ok); };
    // This one is sent first but waits behind the silent request, while the next is not queued and
    // overtakes it.
    http::send({.url = server.url("/echo"), .queued = true}, note);
    http::send({.url = server.url("/echo")}, note);
    while (outcomes.empty()) tasks().deliverCompletions();

    http::abortAll();
    finishRequests();
    // The true outcome belongs to the request sent second, and the false one to the queued request
    // that the abort ended.
    EXPECT_EQ(outcomes, (std::vector{true, false}));
    // The silent request and the overtaking one. The aborted one never reached the server.
    EXPECT_EQ(server.requests().size(), 2u);
    // An abort ends what was waiting and leaves the queue usable for later requests.
    EXPECT_TRUE(fetch({.url = server.url("/echo"), .queued = true}).ok);
}

TEST(Http, QueuedRequestsThatWaitForTheirTurnLeaveTheParallelThreadsFree) {
    const LoopbackServer server(answer);
    sendInVain(server);
    // As many waiting requests as there are threads. If each held a thread while it waited, none
    // would be left for the request below.
    for (int i = 0; i < TaskPool::parallelThreads(); ++i)
        http::send({.url = server.url("/echo"), .queued = true}, {});
    std::optional<bool> ok;
    http::send({.url = server.url("/echo")}, [&](const http::Response& response) { ok = response.ok; });
    // Far less than the silent one's time-out, after which the others would have their turns anyway.
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!ok && std::chrono::steady_clock::now() < giveUp) tasks().deliverCompletions();
    EXPECT_EQ(ok, true);
    http::abortAll();
    finishRequests();
}

TEST(Http, ASilentServerDoesNotHoldUpTheExit) {
    const double start = clock::monotonicSeconds();
    // The block runs in a child process. Exiting there does not destroy the local server, so the
    // request is still unanswered while the process shuts down.
    EXPECT_EXIT(
        {
            const LoopbackServer server(answer);
            sendInVain(server);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    // Half the default time-out leaves room for a slow start of the child, yet is too short for an
    // exit that waits for the request.
    EXPECT_LT(clock::monotonicSeconds() - start, http::Request().timeoutSeconds / 2);
}

TEST(Http, SilentDownloadsHoldUpNoOtherAndEachTimesOutFromItsOwnStart) {
    constexpr float kTimeout = 0.6f;
    // Half the time-out: an answer comes in time if its download starts at once, but not if it has
    // to wait for a silent one to end.
    constexpr float kDelay = 0.3f;
    constexpr int kAnswering = 4;
    const LoopbackServer silentHost(answer);
    const LoopbackServer slowHost(
        [](auto&) { return LoopbackServer::Reply{.body = "x", .delaySeconds = kDelay}; });
    // The last two wait for a place at their host.
    const int silent = http::kMostDownloadsPerHost + 2;
    struct End {
        double seconds;
        http::Response response;
    };
    std::vector<End> silentEnds;
    std::vector<End> answeredEnds;
    const double start = clock::monotonicSeconds();
    // Notes when each download ended, measured from the common start and not from its own, so that
    // a wait for a place shows in the figure.
    const auto download = [&](const std::string& url, std::vector<End>& ends) {
        http::send({.url = url, .download = true, .timeoutSeconds = kTimeout},
                   [&, start](const auto& response) {
                       ends.push_back({clock::monotonicSeconds() - start, response});
                   });
    };
    for (int i = 0; i < silent; ++i) download(silentHost.url("/silent"), silentEnds);
    for (int i = 0; i < kAnswering; ++i) download(slowHost.url("/" + std::to_string(i)), answeredEnds);
    std::optional<bool> ok;
    // An ordinary request needs no download place, so it gets through to the host whose places are
    // all taken.
    http::send({.url = silentHost.url("/echo")}, [&](const http::Response& response) { ok = response.ok; });

    // Two rounds of time-outs take about 1.2 seconds, and the limit of 2.4 keeps a hang from
    // lasting forever.
    while (std::ssize(silentEnds) < silent && clock::monotonicSeconds() - start < 4 * kTimeout)
        tasks().deliverCompletions();
    EXPECT_EQ(ok, true) << "behind the downloads";
    ASSERT_EQ(std::ssize(answeredEnds), kAnswering);
    for (const auto& [seconds, response] : answeredEnds) {
        EXPECT_TRUE(response.ok) << response.error;
        EXPECT_LT(seconds, kTimeout) << "behind the silent ones";
    }
    ASSERT_EQ(std::ssize(silentEnds), silent);
    for (const auto& [seconds, response] : silentEnds) {
        EXPECT_NE(response.error.find("Timeout"), std::string::npos) << response.error;
        // A time-out is a failure of the download itself and must be told apart from an abort.
        EXPECT_FALSE(response.calledOff);
    }
    // Their wait for a place took nothing from their own time.
    EXPECT_GE(silentEnds[silent - 2].seconds, 1.9 * kTimeout);
    // Each one reached the host once, so a time-out leads to no second attempt.
    EXPECT_EQ(std::ranges::count(silentHost.requests(), "/silent", &LoopbackServer::Request::path), silent);
}

TEST(Http, AnAbortCallsOffTheDownloadsUnderWayAndThoseWaiting) {
    for (const bool background : {false, true}) {
        const LoopbackServer server(answer);
        const int places =
            background ? http::kMostDownloadsPerHostForBackground : http::kMostDownloadsPerHost;
        // Two more than the places, so the abort meets downloads under way as well as waiting
        // ones.
        const int silent = places + 2;
        std::vector<http::Response> downloads;
        for (int i = 0; i < silent; ++i) {
            http::send({.url = server.url("/silent"), .download = true, .background = background},
                       [&](const http::Response& response) { downloads.push_back(response); });
        }
        while (std::ssize(server.requests()) < places) std::this_thread::yield();
        // The clock starts once the host has seen a request for each place, so the time measured
        // is that of the abort alone.
        const double start = clock::monotonicSeconds();
        http::abortAll();
        finishRequests();
        EXPECT_LT(clock::monotonicSeconds() - start, 1) << background;
        ASSERT_EQ(std::ssize(downloads), silent) << background;
        EXPECT_EQ(std::ranges::count(downloads, true, &http::Response::calledOff), silent) << background;
        // The abort must have given the places back, or this download would wait for one.
        EXPECT_TRUE(fetch({.url = server.url("/echo"), .download = true, .background = background}).ok);
    }
}
