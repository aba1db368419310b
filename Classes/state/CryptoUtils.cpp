/*
 * Adapts the byte-level calls of `MyOpenSSL` to strings. Encryption runs the text through the
 * cipher and then Base64; decryption undoes both in the opposite order, and one helper supplies
 * the output buffer for either direction. MD5 goes straight to OpenSSL's digest interface. Nothing
 * is kept between calls.
 */
#include "Classes/state/CryptoUtils.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <vector>

#include "Classes/state/MyOpenSSL.h"

namespace {

using Bytes = std::vector<unsigned char>;

Bytes runCipher(decltype(MyOpenSSL::AESEncrypt)& cipher, const Bytes& input, std::string_view key,
                std::string_view iv) {
    // Leaves room for a result up to one block longer than the input. The resize below then cuts
    // the buffer to the length that the cipher returns.
    Bytes output(input.size() + MyOpenSSL::kAesBlockBytes);
    output.resize(cipher(input.data(), static_cast<int>(input.size()), key, iv, output.data()));
    return output;
}

std::string textOf(const Bytes& bytes) {
    // Built from the range, so zero bytes inside decrypted or decoded data are kept.
    return {bytes.begin(), bytes.end()};
}

}  // namespace

std::string CryptoUtils::UrlEncode(std::string_view text) {
    return MyOpenSSL::UrlEncode(text);
}

std::string CryptoUtils::UrlDecode(std::string_view text) {
    return MyOpenSSL::UrlDecode(text);
}

std::string CryptoUtils::Base64Encode(std::string_view bytes) {
    return MyOpenSSL::Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string CryptoUtils::Base64Decode(std::string_view text) {
    return textOf(MyOpenSSL::Base64Decode(text));
}

std::string CryptoUtils::GetMD5(const void* bytes, std::size_t length) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned digestLength = 0;
    if (EVP_Digest(bytes, length, digest, &digestLength, EVP_md5(), nullptr) != 1) return {};
    // Two digits a byte with a leading zero, so 0x0A gives "0a" and the 16 bytes of an MD5 give 32
    // digits.
    return fmt::format("{:02x}", fmt::join(digest, digest + digestLength, ""));
}

std::string CryptoUtils::GetMD5(std::string_view text) {
    return GetMD5(text.data(), text.size());
}

std::string CryptoUtils::AESEncrypt(std::string_view text, std::string_view key, std::string_view iv) {
    // Without a zero byte, `find` gives npos and `substr` keeps the whole text.
    text = text.substr(0, text.find('\0'));
    return Base64Encode(textOf(runCipher(MyOpenSSL::AESEncrypt, {text.begin(), text.end()}, key, iv)));
}

std::string CryptoUtils::AESDecrypt(std::string_view base64, std::string_view key, std::string_view iv) {
    return textOf(runCipher(MyOpenSSL::AESDecrypt, MyOpenSSL::Base64Decode(base64), key, iv));
}

std::string CryptoUtils::RSAPublicEncrypt(std::string_view text, std::string_view publicKey) {
    return MyOpenSSL::RSAPublicEncrypt(text, publicKey);
}

bool CryptoUtils::RSAVerify(std::string_view message, std::string_view publicKey,
                            std::string_view signature) {
    return MyOpenSSL::RSAVerify(message, publicKey, signature);
}
