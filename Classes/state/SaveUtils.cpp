#include "Classes/state/SaveUtils.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/Store.h"

static_assert(std::endian::native == std::endian::little, "Records are saved as they lie in memory");

namespace {

constexpr std::string_view kMarker = "m\x01";
constexpr std::string_view kZlibHeader = "\x78\x9c";
constexpr std::size_t kExchangeStride = 3;
constexpr engine::TaskPool::Lane kLane = engine::TaskPool::Lane::Saves;

unsigned char* bytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// The compressed bytes and then the trailer, marked and shuffled.
std::optional<std::string> encode(std::string plain, std::string_view trailer = {}) {
    uLongf length = compressBound(plain.size());
    std::string blob(length, '\0');
    if (compress(bytesOf(blob), &length, bytesOf(plain), plain.size()) != Z_OK) return std::nullopt;
    blob.resize(length);
    blob += trailer;
    blob.replace(0, kMarker.size(), kMarker);
    SaveUtils::crypto_01(bytesOf(blob), blob.size());
    return blob;
}

/// Turns a blob, marked or not, back into a zlib stream. False when it is too short to be one.
bool unscramble(std::string& blob) {
    if (blob.size() < kMarker.size()) return false;
    if (blob.starts_with(kMarker)) SaveUtils::crypto_01(bytesOf(blob), blob.size());
    blob.replace(0, kZlibHeader.size(), kZlibHeader);
    return true;
}

std::string writablePath(const std::string& fileName) {
    return engine::files().writableDirectory() + fileName;
}

}  // namespace

std::mutex SaveUtils::_mutex;

void SaveUtils::saveImage(std::span<const std::byte> image, const std::string& key) {
    // Exit handlers run in reverse, so this one comes before any clean-up of what was started earlier.
    [[maybe_unused]] static const int waitsAtExit = std::atexit(waitForSaves);

    std::string snapshot(reinterpret_cast<const char*>(image.data()), image.size());
    engine::tasks().run(kLane, [snapshot = std::move(snapshot), key] {
        const std::optional<std::string> blob = encode(snapshot);
        if (!blob) return;
        const std::lock_guard lock(_mutex);
        getUserDefaultInstance().set(key, *blob);
    });
}

bool SaveUtils::loadImage(std::span<std::byte> image, const std::string& key) {
    std::unique_lock lock(_mutex);
    std::optional<std::string> blob = getUserDefaultInstance().get(key);
    lock.unlock();
    if (!blob || !unscramble(*blob)) return false;
    const std::optional<std::string> plain = engine::gunzip(*blob, image.size());
    if (plain) std::memcpy(image.data(), plain->data(), plain->size());
    return plain.has_value();
}

void SaveUtils::waitForSaves() {
    engine::tasks().waitFor(kLane);
}

void SaveUtils::saveString(const std::string& text, const std::string& fileName) {
    if (text.empty()) {
        engine::files().remove(writablePath(fileName));
        return;
    }
    const auto length = static_cast<std::int32_t>(text.size());
    if (const auto blob = encode(text, {reinterpret_cast<const char*>(&length), sizeof length})) {
        engine::files().write(writablePath(fileName), *blob);
    }
}

bool SaveUtils::loadString(std::string& text, const std::string& fileName) {
    std::optional<std::string> blob = engine::files().read(fileName);
    if (!blob) blob = engine::files().read(writablePath(fileName));
    std::int32_t length = 0;
    if (!blob || !unscramble(*blob) || blob->size() < sizeof length) return false;

    const std::size_t streamSize = blob->size() - sizeof length;
    std::memcpy(&length, blob->data() + streamSize, sizeof length);
    if (length < 1) return false;
    std::optional<std::string> plain = engine::gunzip({blob->data(), streamSize}, length);
    if (!plain || std::cmp_not_equal(plain->size(), length)) return false;
    text = std::move(*plain);
    return true;
}

void SaveUtils::crypto_01(unsigned char* bytes, std::size_t length) {
    // Every third byte of the front half changes places with its mirror image in the back half.
    for (std::size_t offset = 0; kMarker.size() + 2 * offset + 1 < length; offset += kExchangeStride) {
        swap(bytes + kMarker.size() + offset, bytes + length - 1 - offset);
    }
}

void SaveUtils::swap(unsigned char* first, unsigned char* second) {
    std::iter_swap(first, second);
}

engine::Store& SaveUtils::getUserDefaultInstance() {
    return engine::store();
}
