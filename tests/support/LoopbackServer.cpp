#include "tests/support/LoopbackServer.h"

#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace test {
namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

bool receiveMore(int connection, std::string& bytes) {
    char piece[4096];
    const ssize_t count = recv(connection, piece, sizeof piece, 0);
    if (count > 0) bytes.append(piece, count);
    return count > 0;
}

std::size_t contentLength(const std::string& headers) {
    constexpr char kName[] = "content-length:";
    const char* found = strcasestr(headers.c_str(), kName);
    return found ? std::strtoul(found + std::strlen(kName), nullptr, 10) : 0;
}

std::optional<LoopbackServer::Request> receiveRequest(int connection) {
    std::string bytes;
    while (bytes.find(kEndOfHead) == std::string::npos) {
        if (!receiveMore(connection, bytes)) return std::nullopt;
    }
    const std::size_t headEnd = bytes.find(kEndOfHead);
    LoopbackServer::Request request{.headers = bytes.substr(0, headEnd),
                                    .body = bytes.substr(headEnd + kEndOfHead.size())};
    std::istringstream(request.headers) >> request.method >> request.path;
    while (request.body.size() < contentLength(request.headers)) {
        if (!receiveMore(connection, request.body)) return std::nullopt;
    }
    return request;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler)
    : handler_(std::move(handler)), listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    setenv("no_proxy", "127.0.0.1", 1);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, generic, &size) != 0) {
        throw std::runtime_error("Cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    for (std::thread& reply : delayedReplies_) reply.join();
    close(listener_);
    for (const int connection : silentConnections_) close(connection);
}

std::string LoopbackServer::url(const std::string& path) const {
    return fmt::format("http://127.0.0.1:{}{}", port_, path);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::serve() {
    for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0;) {
        const timeval patience{.tv_sec = 2};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        answer(connection);
    }
}

void LoopbackServer::answer(int connection) {
    if (const std::optional<Request> request = receiveRequest(connection)) {
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        const Reply reply = handler_(*request);
        if (reply.silent) {
            silentConnections_.push_back(connection);
            return;
        }
        const std::string location = reply.location.empty() ? "" : "Location: " + reply.location + "\r\n";
        std::string bytes =
            fmt::format("HTTP/1.1 {} Test\r\n{}Content-Length: {}\r\nConnection: close\r\n\r\n{}",
                        reply.status, location, reply.body.size(), reply.body);
        if (reply.delaySeconds > 0) {
            delayedReplies_.emplace_back([connection, bytes = std::move(bytes), delay = reply.delaySeconds] {
                std::this_thread::sleep_for(std::chrono::duration<float>(delay));
                send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                close(connection);
            });
            return;
        }
        send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    close(connection);
}

}  // namespace test
