/*
 * Names, downloads, stores and decodes web pictures. The file name is derived from the address
 * alone, so the same address leads to the same file at every start. A download passes from the
 * HTTP answer to a worker that writes the file, then back to decode it through loadCached. That
 * last step also deletes a file that gives no texture.
 */
#include "Classes/ui/WebPicture.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace WebPicture {
namespace {

/// 128 bits of the digest: no two addresses meet by chance.
constexpr std::size_t kDigestDigits = 32;
constexpr std::array<std::string_view, 5> kPictureExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tiff"};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char may hold for bytes above
    // 127.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string digestOf(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    // Each byte becomes two hex digits, so SHA-256 gives 64, of which the first 32 are kept.
    return fmt::format("{:02x}", fmt::join(digest, digest + length, "")).substr(0, kDigestDigits);
}

/// Deletes a file of the cache that gave no picture, unless it is missing anyway.
void forget(const std::string& path, const Texture* texture) {
    if (!texture && files().exists(path)) files().remove(path);
}

}  // namespace

bool isFetchable(std::string_view url) {
    const std::string lower = lowerCase(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string fileName(std::string_view url, std::string_view extension) {
    const std::string lower = lowerCase(url);
    // Only the very end of the address counts: "a.PNG" matches ".png", but "a.png?s=1" matches
    // none and gets `extension`.
    const auto known =
        std::ranges::find_if(kPictureExtensions, [&](auto ending) { return lower.ends_with(ending); });
    // Takes the address as given, not in lower case, since paths that differ only in case may be
    // different pictures.
    const std::string digest = digestOf(url);
    // Without a digest every address would share one file.
    if (digest.empty()) return {};
    return digest + std::string(known != kPictureExtensions.end() ? *known : extension);
}

std::string cachePath(const std::string& fileName) {
    const std::string directory = files().writableDirectory() + "tmp/";
    files().createDirectory(directory);
    textures().limitSides(directory, kMaxSide);
    return directory + fileName;
}

void loadCached(const std::string& path, std::function<void(Texture*)> done) {
    textures().loadAsync(path, [path, done = std::move(done)](Texture* texture) {
        forget(path, texture);
        notify(done, texture);
    });
}

// `done` must not be empty: unlike loadCached, this calls it directly.
void download(const std::string& url, const std::string& path, std::function<void(int, Texture*)> done) {
    http::Request request;
    request.url = url;
    request.download = true;
    request.maxResponseBytes = kMaxBytes;
    http::send(std::move(request), [url, path, done = std::move(done)](const http::Response& response) {
        if (!response.ok) {
            log("Cannot download the picture {}: {}", url, response.error);
            return done(response.calledOff ? kCalledOff : kFailure, nullptr);
        }
        // Shared by the two lambdas below, which each hold their own copies of what they capture:
        // the worker sets it, and the follow-up reads it.
        const auto written = std::make_shared<bool>(false);
        tasks().run(
            TaskPool::Lane::General, [=, body = response.body] { *written = files().write(path, body); },
            [=] {
                // The server did answer, so the code is success and only the missing texture tells
                // of the failed write.
                if (!*written) return done(kSuccess, nullptr);
                // A texture loaded earlier from this path would otherwise hide the new file.
                textures().remove(path);
                loadCached(path, [done](Texture* texture) { done(kSuccess, texture); });
            });
    });
}

}  // namespace WebPicture
