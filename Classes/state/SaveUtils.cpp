#include "Classes/state/SaveUtils.h"

#include <fmt/core.h>
#include <fmt/printf.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/PathText.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskPool.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

static_assert(std::endian::native == std::endian::little, "Records are saved as they lie in memory");

namespace {

constexpr std::string_view kMarker = "m\x01";
constexpr std::string_view kZlibHeader = "\x78\x9c";
constexpr std::size_t kExchangeStride = 3;
constexpr engine::TaskPool::Lane kLane = engine::TaskPool::Lane::Saves;
constexpr float kUnsavedToastSeconds = 4;
/// How long the quit question waits for saves on their way before it says that they are not written. A
/// save takes microseconds, unless another program holds the store.
constexpr std::chrono::milliseconds kQuitQuestionWait{500};

/// The blobs that the store refused, the newest of each key. Guarded by `SaveUtils::_mutex`.
std::map<std::string, std::string> failedBlobs;
/// Whether the current run of failures has been told. Guarded by `SaveUtils::_mutex`.
bool failureTold = false;
/// Read without the lock on the main thread, so that a save with nothing to retry costs nothing.
std::atomic<bool> anyFailed = false;
/// Saves handed to the worker and not yet tried, guarded by `pendingMutex`.
int pendingSaves = 0;
std::mutex pendingMutex;
std::condition_variable pendingTried;
/// Keys whose stored record does not decode, while no copy of the store is kept aside: nothing is written
/// over them until one is. Guarded by `SaveUtils::_mutex`.
std::set<std::string> uncopiedDamage;
/// The record that the game fell back on for each damaged key, as it lay when the damage was found. Once
/// the player has read of the damage it is written in the damaged record's place, so that the next launch
/// finds a sound store and neither tells of the damage nor copies it again; a later save of the key takes
/// its place. Guarded by `SaveUtils::_mutex`.
std::map<std::string, std::string> damagedFallbacks;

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

/// Whether the player was told by a dialog that this run saves nothing, or nothing until there is room.
bool isToldOfAtOpen(const engine::Store& store) {
    using enum engine::Store::Condition;
    const engine::Store::Condition condition = store.condition();
    return condition == InUse || condition == InUseUnread || condition == Unopenable ||
           store.copyWaitsForRoom();
}

/// The toast's pictures come with the first screen's textures. It stays above every later screen.
void showUnsavedToast() {
    const engine::Scene* scene = engine::director().runningScene();
    const engine::Store& store = SaveUtils::getUserDefaultInstance();
    // The news of damage comes first, in a dialog over the menu that the toast would lie over.
    if (scene && scene->isRunning() && !store.replacementUntold()) {
        Tool::showLastingToast(SaveUtils::unsavedText(store.lastWriteFailure(), store.path()),
                               kUnsavedToastSeconds);
    } else {
        engine::scheduler().scheduleOnce(&failedBlobs, "unsaved", 0, showUnsavedToast);
    }
}

/// Whether a damaged record of this key is absent or copied aside. The copy is of the whole store, so
/// one serves every key.
bool keepsDamageAside(const std::string& key) {
    if (!uncopiedDamage.contains(key)) return true;
    const std::vector<std::string> damaged(uncopiedDamage.begin(), uncopiedDamage.end());
    if (!SaveUtils::getUserDefaultInstance().keepDamagedCopy(fmt::format("{} does not decode", key), damaged))
        return false;
    uncopiedDamage.clear();
    return true;
}

bool write(const std::string& key, const std::string& blob) {
    return keepsDamageAside(key) && SaveUtils::getUserDefaultInstance().set(key, blob);
}

/// Keeps the blob to be written again when the store refuses it.
void writeBlob(const std::string& key, std::string blob) {
    if (!write(key, blob)) failedBlobs.insert_or_assign(key, std::move(blob));
}

void writeFailedBlobs() {
    for (auto failed = failedBlobs.begin(); failed != failedBlobs.end();) {
        failed = write(failed->first, failed->second) ? failedBlobs.erase(failed) : std::next(failed);
    }
}

/// Once a run of failures begins the player hears of it, unless the open already told that nothing
/// would be saved.
void tellOfTheOutcome() {
    anyFailed = !failedBlobs.empty();
    if (!anyFailed) {
        failureTold = false;
    } else if (!failureTold) {
        failureTold = true;
        if (!isToldOfAtOpen(SaveUtils::getUserDefaultInstance())) {
            engine::scheduler().post(showUnsavedToast);
        }
    }
}

/// The writes are tried, and the player hears of what they brought. On the worker, under the lock.
void writeAndTell(const engine::Callback& writes) {
    const bool untold = SaveUtils::getUserDefaultInstance().replacementUntold();
    writes();
    tellOfTheOutcome();
    // A damaged store that waited for room is kept aside by the write that found some.
    if (!untold && SaveUtils::getUserDefaultInstance().replacementUntold()) {
        engine::scheduler().post([] { engine::events().emit(GameEvents::kStoreNews); });
    }
}

/// On the worker. This save is newer than any failed one of its key.
void writeNewest(const std::string& key, std::string blob) {
    const std::lock_guard lock(SaveUtils::_mutex);
    writeAndTell([&] {
        failedBlobs.erase(key);
        damagedFallbacks.erase(key);
        writeFailedBlobs();
        writeBlob(key, std::move(blob));
    });
}

/// Hands the save to the worker, counted until it has been tried.
void runSave(engine::Callback save) {
    {
        const std::lock_guard lock(pendingMutex);
        ++pendingSaves;
    }
    engine::tasks().run(kLane, [save = std::move(save)] {
        save();
        {
            const std::lock_guard lock(pendingMutex);
            --pendingSaves;
        }
        pendingTried.notify_all();
    });
}

void waitForSavesAtExit() {
    // Exit handlers run in reverse, so this one comes before any clean-up of what was started earlier.
    [[maybe_unused]] static const int waitsAtExit = std::atexit(SaveUtils::waitForSaves);
}

}  // namespace

std::mutex SaveUtils::_mutex;

void SaveUtils::saveImage(std::span<const std::byte> image, const std::string& key) {
    waitForSavesAtExit();
    std::string snapshot(reinterpret_cast<const char*>(image.data()), image.size());
    runSave([snapshot = std::move(snapshot), key] {
        if (std::optional<std::string> blob = encode(snapshot)) writeNewest(key, std::move(*blob));
    });
}

void SaveUtils::saveValue(const std::string& value, const std::string& key) {
    waitForSavesAtExit();
    runSave([value, key] { writeNewest(key, value); });
}

void SaveUtils::retryFailedSaves() {
    if (!anyFailed) return;
    runSave([] {
        const std::lock_guard lock(_mutex);
        writeAndTell(writeFailedBlobs);
    });
}

bool SaveUtils::loadImage(std::span<std::byte> image, const std::string& key) {
    std::unique_lock lock(_mutex);
    std::optional<std::string> blob = getUserDefaultInstance().get(key);
    if (!blob) return false;
    std::optional<std::string> plain;
    // An older version's record may be shorter, but never longer: that and any other blob that does not
    // inflate is damage, which is kept aside before the save that follows can write over it.
    if (unscramble(*blob)) plain = engine::gunzip(*blob, image.size());
    if (!plain) {
        uncopiedDamage.insert(key);
        damagedFallbacks.insert_or_assign(
            key, std::string(reinterpret_cast<const char*>(image.data()), image.size()));
        keepsDamageAside(key);
        return false;
    }
    lock.unlock();
    std::memcpy(image.data(), plain->data(), plain->size());
    return true;
}

void SaveUtils::replaceToldDamage() {
    const std::lock_guard lock(_mutex);
    // A record that no copy keeps aside is not written over.
    for (auto damaged = damagedFallbacks.begin(); damaged != damagedFallbacks.end();) {
        if (uncopiedDamage.contains(damaged->first)) {
            ++damaged;
            continue;
        }
        if (std::optional<std::string> blob = encode(damaged->second))
            writeBlob(damaged->first, std::move(*blob));
        damaged = damagedFallbacks.erase(damaged);
    }
    tellOfTheOutcome();
}

void SaveUtils::waitForSaves() {
    engine::tasks().waitFor(kLane);
}

bool SaveUtils::allSaved() {
    // A save still on its way may yet be refused; one that waits for another program is not written.
    std::unique_lock lock(pendingMutex);
    if (!pendingTried.wait_for(lock, kQuitQuestionWait, [] { return pendingSaves == 0; })) return false;
    return !anyFailed && !isToldOfAtOpen(getUserDefaultInstance());
}

std::string SaveUtils::unsavedText(engine::Store::WriteFailure failure, std::string_view path) {
    using enum engine::Store::WriteFailure;
    // The file or its folder, as the player would type it.
    const auto notPermitted = [](std::string_view refused) {
        return textWithPathFitting(LanguageUtils::getRcString("strUnsavedNotPermitted"),
                                   engine::homeShortened(refused), &Tool::toastFits);
    };
    switch (failure) {
        case NoSpace: return LanguageUtils::getRcString("strUnsavedNoSpace");
        case NotPermitted: return notPermitted(engine::folderOf(path));
        case FileNotPermitted: return notPermitted(path);
        case None:
        case InUse:
        case Other: break;
    }
    return LanguageUtils::getRcString("strUnsaved");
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
