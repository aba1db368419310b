/*
 * Checks the AES, RSA, MD5, Base64 and URL functions of CryptoUtils against known answers. The AES
 * tests share a key, an initialization vector and texts that fromHex turns into bytes before the
 * tests run. AESEncrypt and RSAPublicEncrypt return Base64, so their results are decoded before
 * their bytes are measured. A refused input shows up as an empty string, or as false from
 * RSAVerify.
 */
#include <gtest/gtest.h>

#include "Classes/state/CryptoUtils.h"
#include "Classes/state/MyOpenSSL.h"

using namespace std::literals;

namespace {

/// The pair to this key signed "eight ball" with `openssl dgst -sha1 -sign`.
constexpr char kPublicKey[] = R"(-----BEGIN PUBLIC KEY-----
MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDblEeziodyK23PCMA/6y456HOy
MKmvH99l4eQLxVfj/161xc7Oa8gmgMC8fEa9luTwo17hrwABw4mEEl8w9Yc/5uE2
0LCArpc/vNpzmqyHXqRGCJXG7MxNmlyMirpqm7KwPD41OMZSCMvuYHE9m55N/07T
1RESM/8YcQ/W3w5b0QIDAQAB
-----END PUBLIC KEY-----)";
constexpr char kSignature[] =
    "TeEsxj4z4xbw6OH9K31NA2goMiHPhSfNW0MG8cJnw3oAgxpsTjSxaDiNHDXWq0jCPzSrFHgb6OG1fGtr7Yne20Y/"
    "Ch/832D9DZvtZmOTFhwvkqDaRrOcPqWMvP6bypWznDy50zj4DDSpbKINJ92jGn5TgmfuLlZAh7BiXY/29UA=";

// Two digits make one byte: "60" gives 6 * 16 + 0 = 96. The number of digits must be even, because
// hex[i + 1] is read for the last pair too.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(MyOpenSSL::FromHex(hex[i]) * 16 + MyOpenSSL::FromHex(hex[i + 1]));
    }
    return bytes;
}

// NIST SP 800-38A, F.2.5.
const std::string kKey = fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kIv = fromHex("000102030405060708090a0b0c0d0e0f");
const std::string kPlain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
const std::string kCipher = fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");

}  // namespace

TEST(Aes, MatchesThePublishedVectorAndPadsAWholeBlock) {
    // The text ends at its first zero byte and the key at its 32nd byte, so neither tail may
    // change the result.
    const std::string sealed = CryptoUtils::AESEncrypt(kPlain + "\0ignored"s, kKey + "spare", kIv);
    const std::string bytes = CryptoUtils::Base64Decode(sealed);
    // The 32 bytes already fill two blocks, so the padding adds a third: 48.
    EXPECT_EQ(bytes.size(), 48u);
    EXPECT_TRUE(bytes.starts_with(kCipher));
    EXPECT_EQ(CryptoUtils::AESDecrypt(sealed, kKey, kIv), kPlain);
}

TEST(Aes, FailsOnShortSecretsAndBadCipherText) {
    const std::string sealed = CryptoUtils::AESEncrypt(kPlain, kKey, kIv);
    EXPECT_EQ(CryptoUtils::AESEncrypt(kPlain, kKey.substr(1), kIv), "");
    EXPECT_EQ(CryptoUtils::AESEncrypt(kPlain, kKey, kIv.substr(1)), "");
    EXPECT_EQ(CryptoUtils::AESDecrypt(sealed, "", kIv), "");
    EXPECT_EQ(CryptoUtils::AESDecrypt(sealed, std::string(32, 'k'), kIv), "");
    // Four Base64 characters are three bytes, and the 45 bytes left are no whole number of 16-byte
    // blocks.
    EXPECT_EQ(CryptoUtils::AESDecrypt(sealed.substr(4), kKey, kIv), "");
    EXPECT_EQ(CryptoUtils::AESDecrypt("", kKey, kIv), "");
}

TEST(Rsa, VerifiesOnlyTheSignedMessageAndEncryptsOnlyWhatFits) {
    EXPECT_TRUE(CryptoUtils::RSAVerify("eight ball", kPublicKey, kSignature));
    EXPECT_FALSE(CryptoUtils::RSAVerify("nine ball", kPublicKey, kSignature));
    EXPECT_FALSE(CryptoUtils::RSAVerify("eight ball", kPublicKey, ""));
    EXPECT_FALSE(CryptoUtils::RSAVerify("eight ball", "no key", kSignature));

    // PKCS #1 v1.5 padding takes at least 11 of the 128 bytes of this 1024-bit key, which leaves
    // 117 for the text.
    EXPECT_EQ(
        CryptoUtils::Base64Decode(CryptoUtils::RSAPublicEncrypt(std::string(117, 'x'), kPublicKey)).size(),
        128u);
    EXPECT_EQ(CryptoUtils::RSAPublicEncrypt(std::string(118, 'x'), kPublicKey), "");
    EXPECT_EQ(CryptoUtils::RSAPublicEncrypt("x", ""), "");
}

TEST(Encodings, MatchThePublishedVectors) {
    // RFC 1321 and RFC 4648.
    EXPECT_EQ(CryptoUtils::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoUtils::GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    for (const auto& [plain, encoded] :
         {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(CryptoUtils::Base64Encode(plain), encoded);
        EXPECT_EQ(CryptoUtils::Base64Decode(encoded), plain);
    }
    // Decoding stops at the line break: "TW" holds 12 bits, which are one whole byte and four bits
    // that are dropped.
    EXPECT_EQ(CryptoUtils::Base64Decode("TW\nFu"), "M");
    EXPECT_EQ(CryptoUtils::Base64Decode("TWFuT"), "Man");
}

TEST(Encodings, UrlsFollowTheRulesOfForms) {
    EXPECT_EQ(CryptoUtils::UrlEncode("a b&c+é-._~"), "a+b%26c%2B%C3%A9-._~");
    EXPECT_EQ(CryptoUtils::UrlDecode("a+b%26c%2b%C3%A9"), "a b&c+é");
    // An escape without two hex digits stays as it is. '-' is not one, though a number parser
    // would accept "-1".
    for (const char* unfinished : {"%", "a%4", "%-1"})
        EXPECT_EQ(CryptoUtils::UrlDecode(unfinished), unfinished);
}
