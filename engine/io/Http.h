#pragma once

#include <cstddef>
#include <functional>
#include <string>

/// The HTTP client. It speaks only http and https, also after a redirect, and verifies certificates. A
/// host in the reserved domain ".invalid" fails without touching the network.
namespace engine::http {

enum class Method { Get, Post };

/// Downloads run at most this many at once, and at most kMostDownloadsPerHost to one host (a scheme, name
/// and port); the others wait for a place. A screen shows about a dozen pictures, so those of a working
/// host start at once while a silent one holds its six places.
inline constexpr int kMostDownloads = 16;
inline constexpr int kMostDownloadsPerHost = 6;
/// A background download starts only while fewer downloads than this run, of either kind, and fewer than
/// kMostDownloadsPerHostForBackground to its host. So background ones hold at most 4 of the 16 places and
/// 2 of a host's 6, and leave the rest to pictures that a screen asks for later.
inline constexpr int kMostDownloadsForBackground = 4;
inline constexpr int kMostDownloadsPerHostForBackground = 2;

struct Request {
    std::string url;
    Method method = Method::Get;
    std::string body;     ///< Of a POST, sent as a form.
    bool queued = false;  ///< Waits for the queued requests before it instead of starting at once.
    /// A file from another server (a picture, an archive). Downloads take their turns in a lane of their
    /// own, so that no number of slow ones holds up another request, and a download's time-out counts from
    /// its own start, not from the send.
    bool download = false;
    /// Of a download that no screen waits for, such as the art of a whole catalogue. It waits behind every
    /// download that a screen waits for, also those sent after it, and takes only the places that
    /// kMostDownloadsForBackground leaves it.
    bool background = false;
    float timeoutSeconds = 30;  ///< Real time for the whole exchange, from its start.
    std::size_t maxResponseBytes = 32 << 20;
};

struct Response {
    bool ok = false;  ///< A whole answer came, with a status from 200 to 299.
    int status = 0;   ///< 0 when there was no answer.
    std::string body;
    std::string error;  ///< Why it is not ok.
    /// An abort ended it before it was done, so the address gave no answer of its own.
    bool calledOff = false;
};

/// Sends on a worker. `done` runs once on the main thread at a later tick, on failure too.
void send(Request request, std::function<void(const Response&)> done);

/// Lets the background downloads of this address that still wait for a place go as if a screen waited for
/// them: behind those that one does, ahead of the rest. One that has started keeps its place.
void hurry(const std::string& url);

/// Makes every request sent so far fail promptly. It also happens at exit, so that no slow server keeps
/// the process alive.
void abortAll();

}  // namespace engine::http
