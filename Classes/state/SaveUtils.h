#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Store.h"

/// Keeps fixed-size records in the key-value store.
///
/// A blob is the record's memory image compressed by zlib, with the two header bytes replaced by the
/// marker 'm', 0x01 and the rest shuffled by `crypto_01`. Players' saves depend on this format.
///
/// A save that the store refuses, as on a full disk, is kept in memory (the newest blob of each key) and
/// written again before every later save, so nothing is lost once there is room. The player is told
/// once for each run of failures, which ends when every record is in the store again.
class SaveUtils {
public:
    /// Copies the record and stores the copy on a worker. Saves reach the store in the order asked for,
    /// after the failed ones of other keys.
    template <class Record>
    requires std::is_trivially_copyable_v<Record>
    static void saveData(const Record& record, const std::string& key) {
        saveImage(std::as_bytes(std::span(&record, 1)), key);
    }

    /// The bytes as they are, on the same worker and with the same retries as the records.
    static void saveValue(const std::string& value, const std::string& key);

    /// Reads on the calling thread. A failure leaves the record as it was, and a shorter image its tail.
    /// A stored record that does not decode is damage: the store keeps a copy aside at once, and until
    /// it has one, saves of that key are held like refused ones.
    template <class Record>
    requires std::is_trivially_copyable_v<Record>
    static bool loadData(Record& record, const std::string& key) {
        return loadImage(std::as_writable_bytes(std::span(&record, 1)), key);
    }

    /// For when the player has read of a damaged record: writes, on the calling thread, the record that the
    /// game fell back on in place of each damaged one that a copy keeps aside and no later save replaced.
    /// A write that the store refuses is held like a failed save.
    static void replaceToldDamage();
    /// Writes again, on the worker, the saves that the store refused. Nothing to do when there are none.
    static void retryFailedSaves();
    /// Blocks until every save asked for so far has been tried. It also happens at exit.
    static void waitForSaves();
    /// Whether what was saved is in the store: no save is held unwritten, and the store is one that this
    /// run writes to. It first waits for the saves asked for so far, but no longer than half a second: one
    /// that is still on its way then is not written.
    static bool allSaved();
    /// What the player is told when a save fails, by why the store refused it. `path` is the store's file,
    /// which is named when it is what may not be written, and otherwise its folder.
    static std::string unsavedText(engine::Store::WriteFailure failure, std::string_view path);

    /// The same format in a file of the writable directory, with the text's length appended. An empty
    /// text deletes the file.
    static void saveString(const std::string& text, const std::string& fileName);
    static bool loadString(std::string& text, const std::string& fileName);

    /// Exchanges pairs of bytes, never the first two. It is its own inverse.
    static void crypto_01(unsigned char* bytes, std::size_t length);
    static void swap(unsigned char* first, unsigned char* second);

    static engine::Store& getUserDefaultInstance();

    /// Held around every read and write of a saved record in the store.
    static std::mutex _mutex;

private:
    static void saveImage(std::span<const std::byte> image, const std::string& key);
    static bool loadImage(std::span<std::byte> image, const std::string& key);
};
