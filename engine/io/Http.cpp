#include "engine/io/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/TaskPool.h"

namespace engine::http {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;
/// The longest that an aborted transfer takes to notice.
constexpr int kPollMilliseconds = 20;

using Ticket = std::uint64_t;

/// The requests that are under way.
class Traffic {
public:
    Ticket enter() {
        const std::lock_guard lock(mutex_);
        ++active_;
        return nextTicket_++;
    }

    void leave() {
        const std::lock_guard lock(mutex_);
        --active_;
        left_.notify_all();
    }

    void abortAll() {
        std::unique_lock lock(mutex_);
        firstWanted_ = nextTicket_;
        left_.wait(lock, [&] { return active_ == 0; });
    }

    bool isAborted(Ticket ticket) const { return ticket < firstWanted_; }

private:
    std::mutex mutex_;
    std::condition_variable left_;
    int active_ = 0;
    Ticket nextTicket_ = 0;
    std::atomic<Ticket> firstWanted_ = 0;
};

Traffic& traffic() {
    static auto& instance = *new Traffic;
    return instance;
}

/// One exchange with a server, from start to end on one worker.
class Transfer {
public:
    Transfer(const Request& request, Ticket ticket) : request_(request), ticket_(ticket) {}

    Response run() {
        const CURLcode code = easy_ && multi_ && configure() ? perform() : CURLE_FAILED_INIT;
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        Response response{.status = static_cast<int>(status)};
        if (code != CURLE_OK) {
            response.error = code == CURLE_WRITE_ERROR ? "The answer is too large" : curl_easy_strerror(code);
            return response;
        }
        response.ok = status >= 200 && status < 300;
        response.body = std::move(body_);
        if (!response.ok) response.error = "Status " + std::to_string(status);
        return response;
    }

private:
    template <class Value>
    bool set(CURLoption option, Value value) {
        return curl_easy_setopt(easy_.get(), option, value) == CURLE_OK;
    }

    bool configure() {
        const long timeout = std::max(1L, static_cast<long>(request_.timeoutSeconds * 1000));
        if (request_.method == Method::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            set(CURLOPT_POSTFIELDS, request_.body.data());
        }
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_QUICK_EXIT, 1L);  // Otherwise an abort waits for a slow name look-up.
        return set(CURLOPT_URL, request_.url.c_str()) && set(CURLOPT_PROTOCOLS_STR, kProtocols) &&
               set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols) && set(CURLOPT_FOLLOWLOCATION, 1L) &&
               set(CURLOPT_MAXREDIRS, kMaxRedirects) && set(CURLOPT_SSL_VERIFYPEER, 1L) &&
               set(CURLOPT_SSL_VERIFYHOST, 2L) && set(CURLOPT_TIMEOUT_MS, timeout) &&
               set(CURLOPT_WRITEFUNCTION, &Transfer::receive) && set(CURLOPT_WRITEDATA, this);
    }

    CURLcode perform() {
        if (curl_multi_add_handle(multi_.get(), easy_.get()) != CURLM_OK) return CURLE_FAILED_INIT;
        int running = 1;
        while (running > 0 && !traffic().isAborted(ticket_)) {
            if (curl_multi_perform(multi_.get(), &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        int further = 0;
        const CURLMsg* outcome = curl_multi_info_read(multi_.get(), &further);
        const CURLcode code = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi_.get(), easy_.get());
        return code;
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        if (count > transfer.request_.maxResponseBytes - transfer.body_.size()) return 0;
        transfer.body_.append(bytes, count);
        return count;
    }

    const Request& request_;
    Ticket ticket_;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::string body_;
};

/// A download whose time ran out while it waited for a free thread fails without touching the network.
Response download(Request request, Ticket ticket, std::chrono::steady_clock::time_point sent) {
    const std::chrono::duration<float> waited = std::chrono::steady_clock::now() - sent;
    request.timeoutSeconds -= waited.count();
    if (request.timeoutSeconds <= 0) {
        return {.error = "Timeout was reached while waiting for a free thread", .sent = false};
    }
    return Transfer(request, ticket).run();
}

/// Why the address is not worth trying, or null.
const char* objectionTo(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (url.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return "Not a web address";
    }
    const bool reserved = std::string_view(host).ends_with(".invalid");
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
        // The queued ones take their turns on a lane of their own, so that none holds a parallel thread
        // while it waits.
        if (request.queued) lane = TaskPool::Lane::Requests;
        if (request.download) lane = TaskPool::Lane::Downloads;
        const Ticket ticket = traffic().enter();
        work = [request = std::move(request), ticket, response, sent = std::chrono::steady_clock::now()] {
            *response = request.download ? download(request, ticket, sent) : Transfer(request, ticket).run();
            traffic().leave();
        };
    }
    tasks().run(lane, std::move(work), [response, done = std::move(done)] { notify(done, *response); });
}

void abortAll() {
    traffic().abortAll();
}

}  // namespace engine::http
