/*
 * Carries one HTTP request through libcurl and turns the way it ended into a Response. The
 * constructor sets up the easy handle, and run drives it in short waits, looking for an abort
 * between them. Meanwhile libcurl calls receive, which gathers the body, and resolving, which may
 * set reservedHost_; outcome then reads both. As outcome moves the body out, it can give the full
 * answer only once.
 */
#include "engine/io/detail/Transfer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace engine::http {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;
/// The longest that an aborted transfer takes to notice.
constexpr int kPollMilliseconds = 20;

}  // namespace

bool isReservedHost(std::string_view host) {
    if (host.ends_with('.')) host.remove_suffix(1);
    std::string lower(host);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The leading dot keeps whole labels apart: "a.invalid" matches, "notinvalid" does not.
    return lower == "invalid" || lower.ends_with(".invalid");
}

Transfer::Transfer(Request request, Ticket ticket) : request_(std::move(request)), ticket_(ticket) {
    ready_ = easy_ && configure();
}

Response Transfer::run() {
    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || !handle() || curl_multi_add_handle(multi.get(), handle()) != CURLM_OK) {
        return outcome(CURLE_FAILED_INIT);
    }
    // Starts at 1 so that the loop is entered; each perform then sets it to the number of
    // transfers still going.
    int running = 1;
    while (running > 0 && !traffic().isAborted(ticket_)) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        // Returns early when a socket has something to do, so the limit delays only the look at
        // the abort mark.
        if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    int further = 0;
    const CURLMsg* ended = curl_multi_info_read(multi.get(), &further);
    // The message does not outlive the removal of the handle, so its code is copied first.
    const CURLcode code = ended ? ended->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), handle());
    // A transfer that ended keeps its own answer even if an abort came meanwhile. With neither a
    // message nor an abort, the multi handle failed, and the code set above makes that an error.
    return ended || !traffic().isAborted(ticket_) ? outcome(code) : calledOff();
}

Response Transfer::outcome(CURLcode code) {
    long status = 0;
    if (easy_) curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    Response response{.status = static_cast<int>(status)};
    // Looked at before the code, because a refused look-up also ends in an error code, which would
    // say less.
    if (reservedHost_) {
        response.error = "The host is in the reserved domain .invalid";
        return response;
    }
    if (code != CURLE_OK) {
        // The write error arises when receive turns down a piece that would pass the size limit.
        response.error = code == CURLE_WRITE_ERROR ? "The answer is too large" : curl_easy_strerror(code);
        return response;
    }
    response.ok = status >= 200 && status < 300;
    response.body = std::move(body_);
    if (!response.ok) response.error = "Status " + std::to_string(status);
    return response;
}

Response Transfer::calledOff() {
    return {.error = "The request was called off", .calledOff = true};
}

bool Transfer::configure() {
    // libcurl takes 0 for no time-out at all, so 0.0004 seconds, which cuts down to 0, is raised
    // to 1 millisecond.
    const long timeout = std::max(1L, static_cast<long>(request_.timeoutSeconds * 1000));
    // libcurl does not copy this body, so request_ must keep it unchanged until the transfer is
    // over.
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
           set(CURLOPT_WRITEFUNCTION, &Transfer::receive) && set(CURLOPT_WRITEDATA, this) &&
           set(CURLOPT_RESOLVER_START_FUNCTION, &Transfer::resolving) &&
           set(CURLOPT_RESOLVER_START_DATA, this);
}

std::size_t Transfer::receive(char* bytes, std::size_t, std::size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // With a limit of 1000 and 900 bytes held, 100 more fit, while 101 give 0. Any result other
    // than count makes libcurl end the transfer.
    if (count > transfer.request_.maxResponseBytes - transfer.body_.size()) return 0;
    transfer.body_.append(bytes, count);
    return count;
}

int Transfer::resolving(void*, void*, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* url = nullptr;
    char* host = nullptr;
    // The address in use, which is the target of the last redirect.
    if (curl_easy_getinfo(transfer.easy_.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url &&
        curl_url_set(parsed.get(), CURLUPART_URL, url, 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        transfer.reservedHost_ = isReservedHost(host);
    }
    // The host is ours to free, and is still null if an earlier step failed, which curl_free
    // accepts. The url belongs to the easy handle.
    curl_free(host);
    // Anything but 0 makes libcurl give up before the look-up.
    return transfer.reservedHost_ ? 1 : 0;
}

}  // namespace engine::http
