#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// Blobs of bytes by key that outlive the process, in one SQLite file. Safe on any thread.
///
/// A write is atomic: after a crash the key holds the old value or the new one. The open checks the
/// whole file. One that is damaged, or not a store at all, is renamed to `store.damaged-<UTC time>.db`
/// in its folder, and what can still be read from it is carried into a new file. One that another
/// process keeps locked is neither moved nor written: its records are read where the other's lock
/// allows, and writes fail at once.
class Store {
public:
    /// What opening found. Fixed values, since the game tells the player of all but the first.
    enum class Condition {
        Sound = 0,        ///< opened or created as it should be, and writable
        Replaced = 1,     ///< damage was found; a copy is kept aside and what could be read is carried
        InUse = 2,        ///< another process holds it; its records are read where that lock allows, and
                          ///< nothing is written
        Unusable = 3,     ///< there was no store and none could be made yet, as on a full disk; each write
                          ///< tries again
        InUseUnread = 4,  ///< another process holds it so firmly that not even its records can be read
        Unopenable = 5,  ///< something is at the path that cannot be opened or read; nothing is written to it
                         ///< in this run
        ReadOnly = 6,    ///< its records were read, but it may not be written; each write opens it afresh
    };

    /// Why the latest write failed. Fixed values, since the game words its notice by them.
    enum class WriteFailure {
        None = 0,          ///< the latest write went through, or none was tried
        NoSpace = 1,       ///< the disk is full
        NotPermitted = 2,  ///< the file or its folder may not be written
        InUse = 3,         ///< another process holds the file
        Other = 4,
    };

    /// How long the open waits for another process's lock: the two seconds that any write waits, and
    /// three more, since a store that cannot be written costs the player the whole run.
    static constexpr std::chrono::milliseconds kOpenWait{5000};

    /// Opens the file, creating it when it is absent.
    explicit Store(std::string path, std::chrono::milliseconds openWait = kOpenWait);

    bool isOpen() const;
    Condition condition() const { return condition_; }
    /// The file's path, as given.
    const std::string& path() const { return path_; }
    WriteFailure lastWriteFailure() const { return lastWriteFailure_; }

    /// How many records were carried out of the damaged file, while the condition is `Replaced`.
    std::size_t carriedRecords() const { return carried_; }
    /// Whether the player has yet to hear of a replacement: one of this run, or of an earlier run that
    /// ended before telling. Kept in the store itself until `replacementTold`.
    bool replacementUntold() const;
    /// The player has read of the replacement; forgets it, here and on the disk.
    void replacementTold();
    /// For a record that is present but does not decode: keeps a copy of the whole file aside, named and
    /// synced as for a damaged store, before anything is written over it. Once a run; later calls do
    /// nothing and return true. The condition becomes `Replaced`. False when no copy could be kept.
    bool keepDamagedCopy(std::string_view reason);

    std::optional<std::string> get(std::string_view key);
    /// True once the value is on the disk. False at once for a store in use. A store whose open failed
    /// for a reason that may pass, such as a disk too full to start a new file, tries the open again.
    bool set(std::string_view key, std::string_view value);

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    Condition open(std::chrono::milliseconds openWait);
    bool connect();
    /// Moves the damaged file aside and starts a new one with what it still held.
    Condition replace(std::string_view reason);
    /// Opens again after a failure that may have passed. Never moves the file. Under the mutex.
    bool reopen();
    void report(std::string_view action) const;

    std::string path_;
    mutable std::mutex mutex_;
    std::unique_ptr<sqlite3, Closer> database_;
    std::atomic<Condition> condition_ = Condition::Unusable;
    /// Whether the open failed in a way that the next write may find mended.
    bool mayReopen_ = false;
    std::atomic<WriteFailure> lastWriteFailure_ = WriteFailure::None;
    std::atomic<std::size_t> carried_ = 0;
};

/// `store.db` in the writable directory, opened at the first call. Never destroyed.
Store& store();

}  // namespace engine
