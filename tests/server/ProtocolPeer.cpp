/*
 * Plays the server in the game's enciphered protocol, so tests can see what the client really sent
 * and decide what it gets back. A request carries its data under an AES key chosen by the client,
 * and that key under the peer's RSA key; handle() undoes both, records the plain request and
 * passes the key to the current script. The script returns the reply, usually an envelope()
 * enciphered with the same key and signed over it. A script has to be installed with answer() or
 * answerBy() before the first request, because calling an empty one throws.
 */
#include "tests/server/ProtocolPeer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <algorithm>

using Request = test::LoopbackServer::Request;
using Reply = test::LoopbackServer::Reply;

namespace {

// A signature and an enciphered key are each as long as the modulus, 1024 / 8 = 128 bytes.
constexpr std::size_t kRsaBits = 1024;
constexpr std::size_t kAesKeyBytes = 32;

// Ties an OpenSSL object to its release function, which has to return void to fit the parameter.
template <class T>
std::shared_ptr<T> own(T* object, void (*release)(T*)) {
    return {object, release};
}

unsigned char* bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string toBase64(std::string plain) {
    // Base64 takes four characters for each three bytes begun, and EVP_EncodeBlock adds a zero.
    // One byte needs 5 places and gets 7; 128 bytes become 172 characters.
    std::string text(plain.size() * 2 + 5, '\0');
    text.resize(EVP_EncodeBlock(bytes(text), bytes(plain), static_cast<int>(plain.size())));
    return text;
}

std::string fromBase64(std::string text) {
    std::string plain(text.size(), '\0');
    const int size = EVP_DecodeBlock(bytes(plain), bytes(text), static_cast<int>(text.size()));
    // EVP_DecodeBlock counts the padding as decoded bytes, so 24 characters ending in "==" give
    // 18, of which 16 are real. A negative size means malformed input and yields an empty string.
    plain.resize(size < 0 ? 0 : size - std::ranges::count(text, '='));
    return plain;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not itself replaced. `from`
    // must not be empty, or the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// A field of the form: Base64 that was percent-encoded exactly twice.
std::string decodeField(const std::string& field) {
    EXPECT_EQ(field.find_first_of("+/="), std::string::npos) << field;
    return fromBase64(replaced(replaced(replaced(field, "%252B", "+"), "%252F", "/"), "%253D", "="));
}

std::string aes(std::string input, std::string key, bool encrypt) {
    std::string iv = ProtocolPeer::kIv;
    // Padding adds between 1 and 16 bytes, and the vector has 16, so its length is just the spare
    // room needed.
    std::string output(input.size() + iv.size(), '\0');
    const auto context = own(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int head = 0;
    int tail = 0;
    EVP_CipherInit(context.get(), EVP_aes_256_cbc(), bytes(key), bytes(iv), encrypt);
    EVP_CipherUpdate(context.get(), bytes(output), &head, bytes(input), static_cast<int>(input.size()));
    // The last step writes behind the `head` bytes already produced. When deciphering, it fails if
    // the padding is wrong, as it usually is under a wrong key.
    EXPECT_EQ(EVP_CipherFinal(context.get(), bytes(output) + head, &tail), 1);
    return output.substr(0, head + tail);
}

}  // namespace

// server_ is the last member, so it starts when the key pair, the mutex and the script exist, and
// it is destroyed before them.
ProtocolPeer::ProtocolPeer()
    : keyPair_(own(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", kRsaBits), EVP_PKEY_free)),
      server_([this](const Request& request) { return handle(request); }) {}

std::string ProtocolPeer::publicKey() const {
    // BIO_free returns an int and does not fit own(); BIO_vfree is its void form.
    const auto memory = own(BIO_new(BIO_s_mem()), BIO_vfree);
    PEM_write_bio_PUBKEY(memory.get(), keyPair_.get());
    std::string pem(kRsaBits, '\0');
    pem.resize(BIO_read(memory.get(), pem.data(), static_cast<int>(pem.size())));
    return pem;
}

void ProtocolPeer::answer(const std::string& code, const std::string& data) {
    // The envelope is built anew for each request, since each has a key of its own. The lambda
    // copies both texts, so the caller's strings may go.
    answerBy([=, this](const std::string& key) { return Reply{.body = envelope(key, code, data)}; });
}

void ProtocolPeer::answerBy(Script script) {
    const std::lock_guard lock(mutex_);
    script_ = std::move(script);
}

Request ProtocolPeer::lastRequest() const {
    const std::lock_guard lock(mutex_);
    return lastRequest_;
}

std::string ProtocolPeer::sign(const std::string& key) const {
    std::string message = key;
    std::size_t size = kRsaBits / 8;
    std::string signature(size, '\0');
    const auto context = own(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The signature covers the request's AES key and not the data, which ties a reply to one
    // request.
    EVP_DigestSignInit(context.get(), nullptr, EVP_sha1(), nullptr, keyPair_.get());
    EVP_DigestSign(context.get(), bytes(signature), &size, bytes(message), message.size());
    return toBase64(signature);
}

std::string ProtocolPeer::seal(const std::string& key, const std::string& text) {
    return toBase64(aes(text, key, true));
}

std::string ProtocolPeer::envelope(const std::string& key, const std::string& code,
                                   const std::string& data) const {
    const std::string json = R"({"code":")" + seal(key, code) + R"(","data":")" + seal(key, data) +
                             R"(","skey":")" + sign(key) + "\"}";
    // Plus signs stay as they are: the client must not take them for spaces.
    return replaced(replaced(json, "\"", "%22"), "/", "%2f");
}

std::string ProtocolPeer::unsealKey(const std::string& cipher) const {
    std::string input = cipher;
    // `size` goes in as the room available and comes back as the length of the key.
    std::size_t size = kRsaBits / 8;
    std::string key(size, '\0');
    const auto context = own(EVP_PKEY_CTX_new(keyPair_.get(), nullptr), EVP_PKEY_CTX_free);
    EVP_PKEY_decrypt_init(context.get());
    EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
    EVP_PKEY_decrypt(context.get(), bytes(key), &size, bytes(input), input.size());
    return key.substr(0, size);
}

Reply ProtocolPeer::handle(const Request& request) {
    const std::string_view dataField = "data=";
    const std::string_view keyField = "&skey=";
    const auto split = request.body.find(keyField);
    if (!request.body.starts_with(dataField) || split == std::string::npos) return {.status = 400};
    const std::string key = unsealKey(decodeField(request.body.substr(split + keyField.size())));
    // The cipher reads 32 bytes from the key, so a shorter one must not get as far as aes().
    if (key.size() != kAesKeyBytes) return {.status = 400};

    const std::lock_guard lock(mutex_);
    lastRequest_ = request;
    lastRequest_.body =
        aes(decodeField(request.body.substr(dataField.size(), split - dataField.size())), key, false);
    // The script runs while the mutex is held, so it must not call answerBy() or lastRequest().
    // Building an envelope needs no lock.
    return script_(key);
}
