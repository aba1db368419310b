#include "engine/io/Http.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/TaskPool.h"
#include "engine/io/detail/DownloadLane.h"
#include "engine/io/detail/Traffic.h"
#include "engine/io/detail/Transfer.h"

namespace engine::http {
namespace {

/// Why the address is not worth trying, or null.
const char* objectionTo(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (url.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return "Not a web address";
    }
    const bool reserved = isReservedHost(host);
    curl_free(host);
    return reserved ? "The host is in the reserved domain .invalid" : nullptr;
}

void startLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // Registered after the TLS library's own clean-up, so that it runs before it.
        std::atexit(abortAll);
    });
}

}  // namespace

void send(Request request, std::function<void(const Response&)> done) {
    const auto response = std::make_shared<Response>();
    auto lane = TaskPool::Lane::Parallel;
    Callback work;
    if (const char* objection = objectionTo(request.url)) {
        response->error = objection;
    } else {
        startLibrary();
        const Ticket ticket = traffic().enter();
        if (request.download) return downloads().add(std::move(request), ticket, std::move(done));
        // The queued ones take their turns on a lane of their own, so that none holds a parallel thread
        // while it waits.
        if (request.queued) lane = TaskPool::Lane::Requests;
        work = [request = std::move(request), ticket, response] {
            *response = Transfer(request, ticket).run();
            traffic().leave();
        };
    }
    tasks().run(lane, std::move(work), [response, done = std::move(done)] { notify(done, *response); });
}

void hurry(const std::string& url) {
    downloads().hurry(url);
}

void abortAll() {
    traffic().abortAll();
}

}  // namespace engine::http
