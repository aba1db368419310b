/*
 * Runs the downloads together on one task of the pool, driving a single curl multi handle. `add`
 * puts a download into `handedIn` under the mutex and starts `pump` only when none is running.
 * Each round of `pump` takes in what was handed over, ends aborted downloads, starts waiting ones
 * within the limits, lets curl work and collects what ended; it returns once nothing is left.
 * However a download ends, it passes through `finish`, which reports the response by way of the
 * pool. The mutex guards only `handedIn`, `hurried` and `pumping`.
 */
#include "engine/io/detail/DownloadLane.h"

#include <curl/curl.h>

#include <cctype>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TaskPool.h"
#include "engine/io/detail/Transfer.h"

namespace engine::http {
namespace {

/// The longest that an aborted download takes to notice.
constexpr int kPollMilliseconds = 20;

/// Its scheme, name and port, which together make one host: "http://example.com:80".
std::string hostOf(const std::string& url) {
    // An address that does not parse counts as a host of its own, so the limit per host still
    // applies to repeats of it.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url;
    std::string host;
    for (const auto& [part, separator] : {std::pair{CURLUPART_SCHEME, "://"}, std::pair{CURLUPART_HOST, ":"},
                                          std::pair{CURLUPART_PORT, ""}}) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), part, &text, CURLU_DEFAULT_PORT) == CURLUE_OK) host += text;
        curl_free(text);
        host += separator;
    }
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

}  // namespace

/// Shared with the lane's thread.
struct DownloadLane::State {
    struct Download {
        std::unique_ptr<Transfer> transfer;
        std::string host;
        bool background = false;
        std::function<void(const Response&)> done;
    };
    using Queue = std::list<Download>;

    /// Moves what was handed in to the waiting ones. False, and the thread ends, when there is nothing left.
    bool takeHandedIn();
    void callOffAborted();
    void callOffAborted(Queue& queue);
    void startWaiting();
    /// Starts those of the queue that find a place while fewer than `most` downloads run, and fewer than
    /// `mostToHost` to their host.
    void startFrom(Queue& queue, int most, int mostToHost);
    /// Whether any download ended.
    bool collectEnded();
    // The handle must be in `running`, since the lookup is not checked; both callers make sure of
    // it.
    Download stop(CURL* handle);
    void finish(Download& download, const Response& response);
    void pump();

    std::mutex mutex;
    std::deque<Download> handedIn;
    /// Addresses whose background downloads were hurried after they were taken from `handedIn`.
    std::vector<std::string> hurried;
    // True from the `add` that starts a pump until `takeHandedIn` finds nothing left. Both change
    // it under the mutex, so a download is either seen by the running pump or starts a new one.
    bool pumping = false;
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi{curl_multi_init(), curl_multi_cleanup};

    // Only the lane's thread touches these.
    Queue waiting;
    Queue waitingInBackground;
    // Keyed by the easy handle, since that is what curl's messages name.
    std::map<CURL*, Download> running;
    std::map<std::string, int> runningToHost;
};

bool DownloadLane::State::takeHandedIn() {
    const std::lock_guard lock(mutex);
    // A hurry reaches here those that were taken before it; `hurry` itself sees to those still handed in.
    for (const std::string& url : hurried) {
        for (auto it = waitingInBackground.begin(); it != waitingInBackground.end();) {
            // Taken before the splice, which carries `it` into the other list; stepping on from
            // there would walk the wrong queue.
            const auto next = std::next(it);
            if (it->transfer->url() == url) waiting.splice(waiting.end(), waitingInBackground, it);
            it = next;
        }
    }
    hurried.clear();
    // Comes after the hurries, so a background download added after a hurry of the same address
    // keeps its low rank.
    for (Download& download : handedIn)
        (download.background ? waitingInBackground : waiting).push_back(std::move(download));
    handedIn.clear();
    pumping = !waiting.empty() || !waitingInBackground.empty() || !running.empty();
    return pumping;
}

void DownloadLane::State::callOffAborted() {
    for (auto it = running.begin(); it != running.end();) {
        const auto next = std::next(it);
        if (traffic().isAborted(it->second.transfer->ticket())) {
            Download download = stop(it->first);
            finish(download, Transfer::calledOff());
        }
        it = next;
    }
    callOffAborted(waiting);
    callOffAborted(waitingInBackground);
}

void DownloadLane::State::callOffAborted(Queue& queue) {
    for (auto it = queue.begin(); it != queue.end();) {
        if (!traffic().isAborted(it->transfer->ticket())) {
            ++it;
            continue;
        }
        finish(*it, Transfer::calledOff());
        it = queue.erase(it);
    }
}

void DownloadLane::State::startWaiting() {
    // The foreground goes first and takes the free places. Both calls compare with the same count
    // of running downloads, so foreground ones also use up the background's limit.
    startFrom(waiting, kMostDownloads, kMostDownloadsPerHost);
    startFrom(waitingInBackground, kMostDownloadsForBackground, kMostDownloadsPerHostForBackground);
}

void DownloadLane::State::startFrom(Queue& queue, int most, int mostToHost) {
    for (auto it = queue.begin(); it != queue.end() && std::ssize(running) < most;) {
        int& toHost = runningToHost[it->host];
        // A host at its limit is passed over rather than waited for, so downloads from other hosts
        // further back can still start.
        if (toHost >= mostToHost) {
            ++it;
            continue;
        }
        CURL* handle = it->transfer->handle();
        if (handle && curl_multi_add_handle(multi.get(), handle) == CURLM_OK) {
            ++toHost;
            running.emplace(handle, std::move(*it));
        } else {
            // Without a handle, or when curl refuses it, the download ends here as failed and
            // never takes a place.
            finish(*it, it->transfer->outcome(CURLE_FAILED_INIT));
        }
        it = queue.erase(it);
    }
}

bool DownloadLane::State::collectEnded() {
    bool any = false;
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message goes with the handle.
        CURL* const handle = message->easy_handle;
        const CURLcode code = message->data.result;
        if (!running.contains(handle)) continue;
        Download download = stop(handle);
        finish(download, download.transfer->outcome(code));
        any = true;
    }
    return any;
}

/// Takes the download off the multi handle, and frees its place.
DownloadLane::State::Download DownloadLane::State::stop(CURL* handle) {
    // Curl wants an easy handle off the multi handle before it is cleaned up, so this precedes
    // handing the transfer to the caller, who drops it.
    curl_multi_remove_handle(multi.get(), handle);
    const auto found = running.find(handle);
    if (const auto host = runningToHost.find(found->second.host); host != runningToHost.end()) {
        if (--host->second <= 0) runningToHost.erase(host);
    }
    Download download = std::move(found->second);
    running.erase(found);
    return download;
}

void DownloadLane::State::finish(Download& download, const Response& response) {
    // The task holds its own copy of the response and takes `done` out of the download, which may
    // then be destroyed at once. So this may run only once for each download.
    tasks().run(TaskPool::Lane::Downloads, {},
                [response, done = std::move(download.done)] { notify(done, response); });
    traffic().leave();
}

void DownloadLane::State::pump() {
    while (takeHandedIn()) {
        callOffAborted();
        startWaiting();
        int active = 0;
        curl_multi_perform(multi.get(), &active);
        // An ended download frees a place, so the next round follows without a wait. Otherwise
        // this sleeps until there is traffic, a wakeup or the time is up.
        if (!collectEnded()) curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
}

DownloadLane::DownloadLane() : state_(std::make_shared<State>()) {}

DownloadLane::~DownloadLane() = default;

void DownloadLane::add(Request request, Ticket ticket, std::function<void(const Response&)> done) {
    // Read before the request is moved into the transfer below.
    const std::string host = hostOf(request.url);
    const bool background = request.background;
    State::Download download{std::make_unique<Transfer>(std::move(request), ticket), host, background,
                             std::move(done)};
    bool start = false;
    {
        const std::lock_guard lock(state_->mutex);
        state_->handedIn.push_back(std::move(download));
        start = !std::exchange(state_->pumping, true);
    }
    if (start) {
        // The task shares ownership of the state, which therefore lasts until the pump returns.
        tasks().run(TaskPool::Lane::Downloads, [state = state_] { state->pump(); });
    } else {
        // Cuts the poll short; a wakeup sent between two polls makes the next one return at once.
        curl_multi_wakeup(state_->multi.get());
    }
}

void DownloadLane::hurry(const std::string& url) {
    {
        const std::lock_guard lock(state_->mutex);
        // With no pump there is nothing to hurry, and an address kept here would wrongly raise a
        // later background download.
        if (!state_->pumping) return;
        for (State::Download& download : state_->handedIn) {
            if (download.transfer->url() == url) download.background = false;
        }
        // Noted even after a match above, since another download of the same address may already
        // be in `waitingInBackground`. One already running is not affected.
        state_->hurried.push_back(url);
    }
    curl_multi_wakeup(state_->multi.get());
}

DownloadLane& downloads() {
    static auto& instance = *new DownloadLane;
    return instance;
}

}  // namespace engine::http
