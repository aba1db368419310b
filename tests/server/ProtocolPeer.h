#pragma once

#include <openssl/types.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "tests/support/LoopbackServer.h"

/// The far end of the game server's protocol, with a key pair of its own. It is written on OpenSSL alone, so
/// that a fault in the game's envelope cannot cancel itself out.
class ProtocolPeer {
public:
    static constexpr char kIv[] = "0123456789abcdef";
    /// Takes the request's AES key.
    using Script = std::function<test::LoopbackServer::Reply(const std::string& key)>;

    ProtocolPeer();

    std::string baseUrl() const { return server_.url(); }
    std::string publicKey() const;

    /// Answers from now on with an honest envelope.
    void answer(const std::string& code, const std::string& data);
    void answerBy(Script script);
    /// The latest request, with its body deciphered.
    test::LoopbackServer::Request lastRequest() const;

    // The pieces of an envelope, in Base64.
    std::string sign(const std::string& key) const;
    static std::string seal(const std::string& key, const std::string& text);
    std::string envelope(const std::string& key, const std::string& code, const std::string& data) const;

private:
    test::LoopbackServer::Reply handle(const test::LoopbackServer::Request& request);
    std::string unsealKey(const std::string& cipher) const;

    std::shared_ptr<EVP_PKEY> keyPair_;
    mutable std::mutex mutex_;
    Script script_;
    test::LoopbackServer::Request lastRequest_;
    test::LoopbackServer server_;
};
