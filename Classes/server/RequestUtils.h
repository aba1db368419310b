#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/io/Http.h"

/// The enciphered envelope of the game server's protocol. Main thread only.
///
/// A request carries its text under a fresh AES key, and that key under the server's RSA key. The reply's
/// members come back under the same AES key with the server's signature over it, which ties the reply to its
/// request.
class RequestUtils {
public:
    enum class StringFormat { Json = 0, Form = 1 };
    /// Takes a ResultCode and the deciphered reply, a JSON object; that is empty on failure.
    using Completion = std::function<void(int code, const std::string& reply)>;

    /// From the deployment: the server's key as PEM, and the vector of every AES operation.
    static const std::string& _rsaPublicKey();
    static const std::string& _aesIv();

    /// 32 unguessable digits and letters; empty when the system has no randomness to give.
    static std::string createRandomAesKey();

    static void EncryptString(std::string& out, const std::string& key, const std::string& text,
                              StringFormat format);
    static std::string EncryptString(const std::string& key, const std::string& text, StringFormat format);
    /// Verifies and deciphers a reply that is already percent-decoded. Returns a ResultCode.
    static int DecryptString(std::string& out, const std::string& key, const std::string& text);

    /// `completion` runs later. Unless `atOnce`, the request waits for the queued ones before it.
    static void send(const std::string& url, const std::string& body, const Completion& completion,
                     bool atOnce, engine::http::Method method);

    /// Real time after which an exchange has failed.
    static inline float timeoutSeconds = 15;
};

/// Unwraps what `RequestUtils::send` delivered and returns the ResultCode, the server's own included. On
/// success the document is the reply's "data", or null when it has none.
int getDataFromMsg(rapidjson::Document& document, int code, const std::string& text);

using DataReader = std::function<void(const rapidjson::Value& data)>;
/// Posts the body, lets `reader` see the data of a successful reply, and calls back with the code.
void sendAndRead(const std::string& url, const std::string& body, const DataReader& reader,
                 const std::function<void(int code)>& callback);

void sendWithoutBackData(const std::string& url, const std::string& body,
                         const std::function<void(int code)>& callback);

/// `reader` takes the record to fill and the data. A failure calls back with an empty record.
template <class Record, class Reader>
void sendWithBackData(const std::string& url, const std::string& body, Reader reader,
                      const std::function<void(int code, const Record&)>& callback) {
    const auto record = std::make_shared<Record>();
    sendAndRead(
        url, body, [=](const rapidjson::Value& data) { reader(*record, data); },
        [=](int code) { engine::notify(callback, code, *record); });
}
