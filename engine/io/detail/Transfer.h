#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/io/Http.h"
#include "engine/io/detail/Traffic.h"

namespace engine::http {

/// Whether the host name is in the reserved domain ".invalid", in any case and with or without the dot
/// that ends a full name.
bool isReservedHost(std::string_view host);

/// One exchange with a server: the handle that libcurl drives for it, and the answer that it collects.
/// Its time-out counts from the moment libcurl is first asked to drive the handle.
class Transfer {
public:
    Transfer(Request request, Ticket ticket);
    /// libcurl holds its address.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// Null when the handle could not be made or set up.
    CURL* handle() const { return ready_ ? easy_.get() : nullptr; }
    Ticket ticket() const { return ticket_; }
    const std::string& url() const { return request_.url; }

    /// The whole exchange on this thread, on a multi handle of its own.
    Response run();
    /// The answer, once libcurl has ended the transfer with `code`.
    Response outcome(CURLcode code);
    /// The answer of a request that an abort ended before it was done.
    static Response calledOff();

private:
    template <class Value>
    bool set(CURLoption option, Value value) {
        return curl_easy_setopt(easy_.get(), option, value) == CURLE_OK;
    }
    bool configure();
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self);
    /// Refuses to look up a reserved host, which a redirect may name.
    static int resolving(void*, void*, void* self);

    Request request_;
    Ticket ticket_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    bool ready_ = false;
    bool reservedHost_ = false;
    std::string body_;
};

}  // namespace engine::http
