#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// `MyOpenSSL` for texts, with cipher bytes as Base64, and MD5. A failure gives "" or false.
class CryptoUtils {
public:
    static std::string UrlEncode(std::string_view text);
    static std::string UrlDecode(std::string_view text);
    static std::string Base64Encode(std::string_view bytes);
    static std::string Base64Decode(std::string_view text);

    /// 32 lower-case hexadecimal digits.
    static std::string GetMD5(const void* bytes, std::size_t length);
    static std::string GetMD5(std::string_view text);

    /// Encrypts the text up to its first zero byte.
    static std::string AESEncrypt(std::string_view text, std::string_view key, std::string_view iv);
    static std::string AESDecrypt(std::string_view base64, std::string_view key, std::string_view iv);

    static std::string RSAPublicEncrypt(std::string_view text, std::string_view publicKey);
    static bool RSAVerify(std::string_view message, std::string_view publicKey, std::string_view signature);
};
