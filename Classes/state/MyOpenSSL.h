#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// Ciphers and encodings on byte buffers. Nothing throws or logs: a failure gives 0, false or "".
///
/// AES is AES-256-CBC with PKCS#7 padding; it uses the first 32 bytes of the key and 16 of the vector, and
/// fails on shorter ones. RSA keys are PEM public keys, and RSA pads by PKCS#1 v1.5.
class MyOpenSSL {
public:
    static constexpr std::size_t kAesBlockBytes = 16;

    /// Both return the bytes written. `output` needs room for `length` rounded down to whole blocks, plus
    /// one block.
    static int AESEncrypt(const unsigned char* input, int length, std::string_view key, std::string_view iv,
                          unsigned char* output);
    static int AESDecrypt(const unsigned char* input, int length, std::string_view key, std::string_view iv,
                          unsigned char* output);

    static std::string Base64Encode(const unsigned char* bytes, std::size_t length);
    /// Stops at the first character outside the alphabet.
    static std::vector<unsigned char> Base64Decode(std::string_view text);

    /// The result is Base64.
    static std::string RSAPublicEncrypt(std::string_view text, std::string_view publicKey);
    /// Checks a Base64 signature over the message's SHA-1 digest.
    static bool RSAVerify(std::string_view message, std::string_view publicKey, std::string_view signature);

    /// The encoding of HTML forms, in which a space is '+'.
    static std::string UrlEncode(std::string_view text);
    static std::string UrlDecode(std::string_view text);
    static unsigned char ToHex(unsigned char value);
    /// Letters count on from 10 to 35; any other character but a digit gives its own code.
    static unsigned char FromHex(unsigned char character);
};
