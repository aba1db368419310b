/*
 * Wraps OpenSSL's AES, RSA and Base64 encoder, and does Base64 decoding and URL encoding by hand.
 * Both AES methods run through `runAes`, which differs only in its direction. Both RSA methods
 * load the key with `readKey` and carry binary data as Base64: encryption encodes its result and
 * verification decodes the signature first. Library objects sit in `Owned` pointers, so an early
 * return or a failed step still frees them. No state is kept between calls.
 */
#include "Classes/state/MyOpenSSL.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

constexpr std::size_t kAesKeyBytes = 32;
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafeSigns = "-._~";

// The library's free function is part of the deleter's type, so the pointer stores nothing extra.
// `std::unique_ptr` does not call it for null.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};
template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;

// The values are passed straight to `EVP_CipherInit_ex`, which takes 1 for encryption and 0 for
// decryption.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// An empty view may carry a null pointer; the library gets the address of an empty literal
// instead.
const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.empty() ? "" : text.data());
}

/// Whatever the locale.
bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int runAes(Direction direction, const unsigned char* input, int length, std::string_view key,
           std::string_view iv, unsigned char* output) {
    // The library is told no lengths for the key and the vector and reads 32 and 16 bytes, so
    // shorter ones must be refused here.
    if (length < 0 || key.size() < kAesKeyBytes || iv.size() < MyOpenSSL::kAesBlockBytes) return 0;
    const Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    int body = 0;
    int tail = 0;
    // The steps must run in this order, and the first failure ends the chain. Encrypting 20 bytes
    // writes 16 in the update and 16 more, padding included, in the final step, so 32 is returned.
    // When decryption finds bad padding the result is 0, though `output` may already hold earlier
    // blocks.
    const bool done = context &&
                      EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, bytesOf(key), bytesOf(iv),
                                        static_cast<int>(direction)) == 1 &&
                      EVP_CipherUpdate(context.get(), output, &body, input, length) == 1 &&
                      EVP_CipherFinal_ex(context.get(), output + body, &tail) == 1;
    return done ? body + tail : 0;
}

/// Null unless the text holds an RSA public key.
Key readKey(std::string_view pem) {
    // The BIO reads the caller's memory without copying it, and the explicit size means that the
    // view needs no terminating zero.
    const Owned<BIO, BIO_free> source(BIO_new_mem_buf(bytesOf(pem), static_cast<int>(pem.size())));
    // With no pass phrase at all the library would ask for one on the terminal.
    char passPhrase[] = "";
    Key key(source ? PEM_read_bio_PUBKEY(source.get(), nullptr, nullptr, passPhrase) : nullptr);
    // A PEM public key may be of another type, such as elliptic curve; that counts as unreadable
    // here.
    if (key && !EVP_PKEY_is_a(key.get(), "RSA")) key.reset();
    return key;
}

}  // namespace

int MyOpenSSL::AESEncrypt(const unsigned char* input, int length, std::string_view key, std::string_view iv,
                          unsigned char* output) {
    return runAes(Direction::Encrypt, input, length, key, iv, output);
}

int MyOpenSSL::AESDecrypt(const unsigned char* input, int length, std::string_view key, std::string_view iv,
                          unsigned char* output) {
    return runAes(Direction::Decrypt, input, length, key, iv, output);
}

std::string MyOpenSSL::Base64Encode(const unsigned char* bytes, std::size_t length) {
    // Four characters for each started group of three bytes, and one for the zero that
    // `EVP_EncodeBlock` appends. 5 bytes reserve 9, and the resize to the returned 8 drops that
    // zero.
    std::string text((length + 2) / 3 * 4 + 1, '\0');
    text.resize(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length)));
    return text;
}

std::vector<unsigned char> MyOpenSSL::Base64Decode(std::string_view text) {
    std::vector<unsigned char> bytes;
    unsigned pending = 0;
    int pendingBits = 0;
    for (const char character : text) {
        const std::size_t sextet = kBase64Alphabet.find(character);
        if (sextet == std::string_view::npos) break;
        // Each character adds six bits, and a byte is taken from the top once eight are waiting.
        // "TWE=" has 12 bits after W, giving 'M' with 4 left, then 10 after E, giving 'a' with 2
        // left; the '=' ends the loop.
        pending = pending << 6 | static_cast<unsigned>(sextet);
        pendingBits += 6;
        if (pendingBits < 8) continue;
        pendingBits -= 8;
        bytes.push_back(static_cast<unsigned char>(pending >> pendingBits));
    }
    return bytes;
}

std::string MyOpenSSL::RSAPublicEncrypt(std::string_view text, std::string_view publicKey) {
    const Key key = readKey(publicKey);
    if (!key) return {};
    const Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    std::vector<unsigned char> cipher(EVP_PKEY_get_size(key.get()));
    // Goes in as the room available and comes out as the bytes written. The padding takes at least
    // 11 bytes, so a 2048-bit key takes at most 245 bytes of text; a longer one gives "".
    std::size_t length = cipher.size();
    const bool done =
        context && EVP_PKEY_encrypt_init(context.get()) == 1 &&
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_encrypt(context.get(), cipher.data(), &length, bytesOf(text), text.size()) == 1;
    return done ? Base64Encode(cipher.data(), length) : std::string();
}

bool MyOpenSSL::RSAVerify(std::string_view message, std::string_view publicKey, std::string_view signature) {
    const Key key = readKey(publicKey);
    const std::vector<unsigned char> proof = Base64Decode(signature);
    const Owned<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    // The library returns 0 for a mismatch and may return a negative number for an error, so only
    // exactly 1 counts as verified.
    return key && context && !proof.empty() &&
           EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), proof.data(), proof.size(), bytesOf(message), message.size()) == 1;
}

std::string MyOpenSSL::UrlEncode(std::string_view text) {
    std::string encoded;
    for (const char character : text) {
        if (isLetterOrDigit(character) || kUrlSafeSigns.find(character) != std::string_view::npos) {
            encoded += character;
        } else if (character == ' ') {
            encoded += '+';
        } else {
            // Works byte by byte, so a UTF-8 letter of two bytes becomes two escapes. Without the
            // unsigned type, bytes from 0x80 up could be negative and spoil the division.
            const auto byte = static_cast<unsigned char>(character);
            encoded += {'%', static_cast<char>(ToHex(byte / 16)), static_cast<char>(ToHex(byte % 16))};
        }
    }
    return encoded;
}

std::string MyOpenSSL::UrlDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the sign; otherwise it is copied as it stands, as in "50%".
        if (text[i] == '%' && i + 2 < text.size() && isLetterOrDigit(text[i + 1]) &&
            isLetterOrDigit(text[i + 2])) {
            // "%41" gives 4 * 16 + 1 = 65, 'A'. The step of 2 and the loop's own pass all three
            // characters.
            decoded += static_cast<char>(FromHex(text[i + 1]) * 16 + FromHex(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Meant for 0 to 15, and gives capitals: 11 becomes 'B'.
unsigned char MyOpenSSL::ToHex(unsigned char value) {
    return value < 10 ? '0' + value : 'A' + value - 10;
}

unsigned char MyOpenSSL::FromHex(unsigned char character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'Z') return character - 'A' + 10;
    if (character >= 'a' && character <= 'z') return character - 'a' + 10;
    return character;
}
