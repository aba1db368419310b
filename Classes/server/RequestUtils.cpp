/*
 * Sends requests to the game server in an encrypted envelope and unwraps what comes back. Each
 * request gets a fresh AES key, which encrypts the body and travels with it under the server's
 * public RSA key. The same key is kept for the response, whose signature must match it before its
 * members are decrypted. The plain reply then yields a result code and a nested JSON text, which
 * goes to the caller's reader ahead of the callback. Failures on the way become result codes, so
 * callers have one number to look at.
 */
#include "Classes/server/RequestUtils.h"

#include <openssl/rand.h>
#include <rapidjson/document.h>

#include <optional>

#include "Classes/server/ReplyReaders.h"
#include "Classes/server/ResultCode.h"
#include "Classes/state/AsyncUtils.h"
#include "Classes/state/CryptoUtils.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/JsonCreator.h"
#include "Classes/state/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"

namespace {

constexpr std::string_view kKeyAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t kKeyLength = 32;
/// The longest honest reply, a ranking, has some 10 kB.
constexpr std::size_t kMaxReplyBytes = 1 << 20;

/// Unlike the decoding of forms it leaves '+' alone, which Base64 needs.
std::string percentDecode(std::string_view text) {
    std::string decoded;
    // One level is removed: "%252B" becomes "%2B" and no more. A percent sign without two hex
    // digits after it is copied as it is, and reading goes on with the next character.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const auto byte =
            escape ? engine::parseNumber<unsigned char>(text.substr(i + 1, 2), 16) : std::nullopt;
        decoded += byte ? static_cast<char>(*byte) : text[i];
        if (byte) i += 2;
    }
    return decoded;
}

/// The server decodes once more than its web framework does.
std::string encodeTwice(std::string_view text) {
    // A '+' becomes "%2B" and then "%252B", so one is left for each of the two decodings.
    return CryptoUtils::UrlEncode(CryptoUtils::UrlEncode(text));
}

/// Empty for anything but a string.
std::string_view textOf(const rapidjson::Value& value) {
    // The view points into the value and must not outlive its document.
    return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength())
                            : std::string_view();
}

/// A code that is there but unreadable must not pass for success.
int serverCode(const rapidjson::Value& reply) {
    const std::string code = JsonReader::getStringFromRapidjson(reply, "code");
    if (!JsonReader::isMemberExisted(reply, "code")) return ResultCode::kSuccess;
    return engine::parseNumber<int>(code).value_or(ResultCode::kUnreadable);
}

}  // namespace

// One key has two uses: it seals the AES key of a request and checks the signature of the reply.
const std::string& RequestUtils::_rsaPublicKey() {
    return deployment().serverPublicKey;
}

const std::string& RequestUtils::_aesIv() {
    return deployment().aesIv;
}

std::string RequestUtils::createRandomAesKey() {
    // Higher bytes would favour the start of the alphabet.
    constexpr std::size_t kFairBytes = 256 - 256 % kKeyAlphabet.size();
    std::string key;
    while (key.size() < kKeyLength) {
        unsigned char byte = 0;
        // An empty key stands for failure, and `send` tests for it before it encrypts.
        if (RAND_bytes(&byte, 1) != 1) return {};
        // The alphabet has 62 characters, so 256 - 8 = 248 values are fair. Byte 247 gives index
        // 61, the last character; 248 to 255 are thrown away and drawn again.
        if (byte < kFairBytes) key += kKeyAlphabet[byte % kKeyAlphabet.size()];
    }
    return key;
}

void RequestUtils::EncryptString(std::string& out, const std::string& key, const std::string& text,
                                 StringFormat format) {
    out = EncryptString(key, text, format);
}

std::string RequestUtils::EncryptString(const std::string& key, const std::string& text,
                                        StringFormat format) {
    const std::string data = CryptoUtils::AESEncrypt(text, key, _aesIv());
    const std::string sealedKey = CryptoUtils::RSAPublicEncrypt(key, _rsaPublicKey());
    if (format == StringFormat::Json)
        return JsonCreator().addString("data", data).addString("skey", sealedKey).output();
    return "data=" + encodeTwice(data) + "&skey=" + encodeTwice(sealedKey);
}

int RequestUtils::DecryptString(std::string& out, const std::string& key, const std::string& text) {
    // Cleared first, so that a failure never leaves an earlier reply in `out`.
    out.clear();
    rapidjson::Document envelope;
    if (!parseJson(envelope, text)) return ResultCode::kBadEnvelope;
    const std::string signature = JsonReader::getStringFromRapidjson(envelope, "skey");
    // The signature is checked against the key of this very request, so a reply signed for another
    // key is refused. An envelope that is no object has no skey and ends here too, ahead of
    // GetObject, which needs an object.
    if (signature.empty() || !CryptoUtils::RSAVerify(key, _rsaPublicKey(), signature)) {
        return ResultCode::kBadSignature;
    }

    JsonCreator plain;
    // Every member but the signature is encrypted on its own. The rebuilt object holds only
    // strings, so codes and nested data have to be parsed out of text afterwards.
    for (const auto& member : envelope.GetObject()) {
        const std::string_view name = textOf(member.name);
        if (name != "skey")
            plain.addString(name, CryptoUtils::AESDecrypt(textOf(member.value), key, _aesIv()));
    }
    out = plain.output();
    return ResultCode::kSuccess;
}

void RequestUtils::send(const std::string& url, const std::string& body, const Completion& completion,
                        bool atOnce, engine::http::Method method) {
    const std::string key = createRandomAesKey();
    if (key.empty())
        return AsyncUtils::delayCall(0, [completion] { completion(ResultCode::kNoResponse, ""); });

    // The captures are copies, because the response comes after this call has ended and can only
    // be decrypted with the same key.
    const auto onResponse = [url, key, completion](const engine::http::Response& response) {
        try {
            std::string reply;
            const int code = response.ok ? DecryptString(reply, key, percentDecode(response.body))
                                         : ResultCode::kNoResponse;
            // Never the reply itself: it holds reward keys.
            engine::log("url:{} code:{}", url, code);
            completion(code, reply);
        } catch (...) {
            completion(ResultCode::kException, "");
        }
    };
    engine::http::send({.url = url,
                        .method = method,
                        .body = EncryptString(key, body, StringFormat::Form),
                        .queued = !atOnce,
                        .timeoutSeconds = timeoutSeconds,
                        .maxResponseBytes = kMaxReplyBytes},
                       onResponse);
}

int getDataFromMsg(rapidjson::Document& document, int code, const std::string& text) {
    if (code != ResultCode::kSuccess) return code;
    try {
        rapidjson::Document reply;
        if (!parseJson(reply, text)) return ResultCode::kUnreadable;
        // A refusal such as 7 is returned as it stands. The test takes 0 for success, so it relies
        // on kSuccess being 0.
        if (const int refusal = serverCode(reply)) return refusal;
        // Without data the document stays null. That is still a success, and a reader given it
        // finds no members.
        if (!JsonReader::isMemberExisted(reply, "data")) return ResultCode::kSuccess;
        const bool parsed = parseJson(document, JsonReader::getStringFromRapidjson(reply, "data"));
        return parsed ? ResultCode::kSuccess : ResultCode::kUnreadable;
    } catch (...) {
        return ResultCode::kException;
    }
}

void sendAndRead(const std::string& url, const std::string& body, const DataReader& reader,
                 const std::function<void(int code)>& callback) {
    const auto unwrap = [reader, callback](int envelopeCode, const std::string& text) {
        // Lives only for this call, so the reader must copy whatever it wants to keep.
        rapidjson::Document data;
        const int code = getDataFromMsg(data, envelopeCode, text);
        // `send` turns an exception out of the reader into a second call with kException.
        if (code == ResultCode::kSuccess) engine::notify(reader, data);
        engine::notify(callback, code);
    };
    RequestUtils::send(url, body, unwrap, true, engine::http::Method::Post);
}

void sendWithoutBackData(const std::string& url, const std::string& body,
                         const std::function<void(int code)>& callback) {
    // With no reader the data are dropped, yet they are still parsed, so unreadable data are
    // reported here as well.
    sendAndRead(url, body, {}, callback);
}
