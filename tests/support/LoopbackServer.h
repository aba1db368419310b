#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// A real HTTP server on a free port of 127.0.0.1, for as long as the object lives.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string headers;  ///< All their lines, as they came.
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;    ///< For redirects.
        bool silent = false;     ///< Keeps the connection open and never answers.
        float delaySeconds = 0;  ///< Answers after this long, while others are served meanwhile.
    };
    /// Runs on the server's thread, for one request at a time.
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    /// "http://127.0.0.1:PORT" and the path.
    std::string url(const std::string& path = {}) const;
    /// Those received so far.
    std::vector<Request> requests() const;

private:
    void serve();
    void answer(int connection);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> silentConnections_;
    std::vector<std::thread> delayedReplies_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};

}  // namespace test
