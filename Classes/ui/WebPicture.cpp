#include "Classes/ui/WebPicture.h"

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

constexpr std::size_t kLongestFileName = 200;
constexpr std::string_view kUnsafeCharacters = "\\/*:&<|>?$\"";
constexpr std::array<std::string_view, 5> kPictureExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tiff"};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool isUnsafe(char c) {
    return static_cast<signed char>(c) <= ' ' || kUnsafeCharacters.find(c) != std::string_view::npos;
}

}  // namespace

bool isFetchable(std::string_view url) {
    const std::string lower = lowerCase(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string fileName(std::string url, std::string_view extension) {
    std::ranges::replace_if(url, isUnsafe, '_');
    const std::string lower = lowerCase(url);
    if (std::ranges::none_of(kPictureExtensions, [&](auto known) { return lower.ends_with(known); })) {
        url += extension;
    }
    return url.substr(url.size() - std::min(url.size(), kLongestFileName));
}

std::string cachePath(const std::string& fileName) {
    const std::string directory = files().writableDirectory() + "tmp/";
    files().createDirectory(directory);
    textures().limitSides(directory, kMaxSide);
    return directory + fileName;
}

void download(const std::string& url, const std::string& path, std::function<void(bool, Texture*)> done) {
    http::Request request;
    request.url = url;
    request.maxResponseBytes = kMaxBytes;
    http::send(std::move(request), [url, path, done = std::move(done)](const http::Response& response) {
        if (!response.ok) {
            log("Cannot download the picture {}: {}", url, response.error);
            return done(false, nullptr);
        }
        const auto written = std::make_shared<bool>(false);
        tasks().run(
            TaskPool::Lane::General, [=, body = response.body] { *written = files().write(path, body); },
            [=] {
                if (!*written) return done(true, nullptr);
                textures().remove(path);
                textures().loadAsync(path, [done](Texture* texture) { done(true, texture); });
            });
    });
}

}  // namespace WebPicture
