/*
 * Checks that background downloads which never end cannot keep other downloads waiting. Loopback
 * servers stay silent on the cue paths, so an archive holds its place until it is called off, and
 * the servers' own request logs show how many places were taken. Answers reach the callbacks only
 * when this thread delivers completions, which deliverUntil() does within a time limit. Each test
 * ends with callOffAll(), since the callbacks refer to its locals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Http.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;
using test::LoopbackServer;

namespace {

/// Real time in which a picture of a working host arrives, far less than the silent ones' time-out.
constexpr double kPromptSeconds = 3;

/// Silent for a cue's archive, and answers every other path as a picture.
LoopbackServer::Reply answer(const LoopbackServer::Request& request) {
    if (request.path.starts_with("/cue/")) return {.silent = true};
    return {.body = "picture"};
}

/// The cue archives that the host was asked for: those that took a place, since none ever ends.
int archivesAsked(const LoopbackServer& host) {
    // Counted from what reached the host, so a download still waiting for its place is not
    // included.
    return static_cast<int>(std::ranges::count_if(
        host.requests(),
        [](const LoopbackServer::Request& request) { return request.path.starts_with("/cue/"); }));
}

/// Delivers answers until `done`, for at most kPromptSeconds. Whether it came.
bool deliverUntil(const std::function<bool()>& done) {
    const double giveUp = clock::monotonicSeconds() + kPromptSeconds;
    while (!done() && clock::monotonicSeconds() < giveUp) tasks().deliverCompletions();
    // Asks once more, since the last delivery may have brought the answer just as the time ran
    // out.
    return done();
}

void sendInBackground(const std::string& url, std::vector<http::Response>& ends) {
    http::send({.url = url, .download = true, .background = true},
               [&](const http::Response& response) { ends.push_back(response); });
}

void callOffAll() {
    // The abort comes first, as the silent downloads would otherwise keep the pool busy until
    // their time-outs. The delivery comes last, when the remaining callbacks are ready to run.
    http::abortAll();
    tasks().waitUntilIdle();
    tasks().deliverCompletions();
}

}  // namespace

TEST(DownloadLane, PicturesAskedForLaterGoAheadOfSilentBackgroundDownloads) {
    constexpr int kPictures = 12;
    // On one host the limit per host decides how many archives get a place. Spread over 16 hosts,
    // the limit for the whole background does.
    const struct {
        const char* name;
        int archives;
        int silentHosts;  ///< None: the archives are on the pictures' host, which is silent on their paths.
        int placesTaken;
    } cases[] = {
        {"20 on the pictures' host", 20, 0, http::kMostDownloadsPerHostForBackground},
        {"1000 on the pictures' host", 1000, 0, http::kMostDownloadsPerHostForBackground},
        {"1000 over 16 hosts", 1000, 16, http::kMostDownloadsForBackground},
    };
    for (const auto& [name, archives, silentHosts, placesTaken] : cases) {
        const LoopbackServer pictureHost(answer);
        std::vector<std::unique_ptr<LoopbackServer>> silent;
        for (int i = 0; i < silentHosts; ++i) silent.push_back(std::make_unique<LoopbackServer>(answer));
        std::vector<const LoopbackServer*> archiveHosts;
        for (const auto& host : silent) archiveHosts.push_back(host.get());
        // With no silent hosts the archives compete with the pictures for the same host.
        if (archiveHosts.empty()) archiveHosts.push_back(&pictureHost);
        const auto taken = [&] {
            int count = 0;
            for (const LoopbackServer* host : archiveHosts) count += archivesAsked(*host);
            return count;
        };

        std::vector<http::Response> archiveEnds;
        for (int i = 0; i < archives; ++i) {
            // Deals the archives out in turn: with 16 hosts, archive 17 goes to host 1.
            const LoopbackServer& host = *archiveHosts[i % archiveHosts.size()];
            sendInBackground(host.url("/cue/" + std::to_string(i)), archiveEnds);
        }
        // The background has to fill its places before the first picture is asked for. Otherwise
        // the pictures might arrive merely because they were early.
        ASSERT_TRUE(deliverUntil([&] { return taken() >= placesTaken; })) << name;
        int pictures = 0;
        for (int i = 0; i < kPictures; ++i) {
            http::send({.url = pictureHost.url("/" + std::to_string(i) + ".png"), .download = true},
                       [&](const http::Response& response) { pictures += response.ok; });
        }
        EXPECT_TRUE(deliverUntil([&] { return pictures == kPictures; })) << name << ": " << pictures;
        // The places that the pictures used and left must not have gone to further archives.
        EXPECT_EQ(taken(), placesTaken) << name;
        for (const LoopbackServer* host : archiveHosts)
            EXPECT_LE(archivesAsked(*host), http::kMostDownloadsPerHostForBackground) << name;

        callOffAll();
        // Archives that never got a place must hear of their end too, so the count is that of all
        // requests and not of the places.
        EXPECT_EQ(std::ssize(archiveEnds), archives) << name;
        EXPECT_EQ(std::ranges::count(archiveEnds, true, &http::Response::calledOff), archives) << name;
    }
}

TEST(DownloadLane, BackgroundDownloadsAllHaveTheirTurnsAndAHurriedOneGoesFirst) {
    const LoopbackServer host(answer);
    std::vector<http::Response> answered;
    // Twice what the whole background may have under way, so some must wait until others have
    // finished.
    constexpr int kAnswered = 2 * http::kMostDownloadsForBackground;
    for (int i = 0; i < kAnswered; ++i) sendInBackground(host.url("/" + std::to_string(i)), answered);
    ASSERT_TRUE(deliverUntil([&] { return std::ssize(answered) == kAnswered; }));
    EXPECT_EQ(std::ranges::count(answered, true, &http::Response::ok), kAnswered);

    // The first ones hold the host's places for background downloads.
    std::vector<http::Response> silent;
    // Two more than the host's background places, which leaves two waiting.
    const int archives = http::kMostDownloadsPerHostForBackground + 2;
    for (int i = 0; i < archives; ++i) sendInBackground(host.url("/cue/" + std::to_string(i)), silent);
    ASSERT_TRUE(
        deliverUntil([&] { return archivesAsked(host) == http::kMostDownloadsPerHostForBackground; }));
    const std::string last = "/cue/" + std::to_string(archives - 1);
    // The hurried one is the last in line and no place comes free, so it can only start by passing
    // the background limit.
    http::hurry(host.url(last));
    EXPECT_TRUE(deliverUntil(
        [&] { return std::ranges::count(host.requests(), last, &LoopbackServer::Request::path) == 1; }));
    // Just the hurried one was let through, and the other waiting archive still waits.
    EXPECT_EQ(archivesAsked(host), http::kMostDownloadsPerHostForBackground + 1);
    callOffAll();
}
