#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

/// Blobs of bytes by key that outlive the process, in one SQLite file. Safe on any thread.
///
/// A write is atomic: after a crash the key holds the old value or the new one. The open checks the
/// whole file, the table's layout, and that every key is text. One that is damaged, or not a store as this
/// one writes it, is replaced in one step:
/// what can still be read from it is carried into a new file beside it, a copy of it is kept as
/// `store.damaged-<UTC time>.db` in its folder, and only then does the new file take its name. A copy
/// with the same bytes that is already kept serves instead, so damage that cannot be replaced is kept
/// once. Until the player has been told, the new file itself holds the news. While a damaged file cannot
/// be replaced, the smallest of its records that fit in 16 MB serve from memory, and a later replacement
/// carries those; the largest stay only in the copy. One that another process
/// keeps locked, that cannot be opened or read, or beside which a journal's name holds anything but a
/// file, is neither moved nor written.
class Store {
public:
    /// What opening found. Fixed values, since the game tells the player of all but the first.
    enum class Condition {
        Sound = 0,        ///< opened or created as it should be, and writable
        Replaced = 1,     ///< damage was found, in this run or in one that ended before the player heard of
                          ///< it; a copy is kept aside and what could be read is carried
        InUse = 2,        ///< another process holds it; its records are read where that lock allows, and
                          ///< nothing is written
        Unusable = 3,     ///< there was no store and none could be made yet, as on a full disk, or a damaged
                          ///< one cannot be replaced yet, and what of it fits in memory is read from there;
                          ///< each write tries again
        InUseUnread = 4,  ///< another process holds it so firmly that not even its records can be read
        Unopenable = 5,  ///< something is at the path that cannot be opened or read; nothing is written to it
                         ///< in this run
        ReadOnly = 6,    ///< its records were read, but it may not be written; each write opens it afresh
    };

    /// Why the latest write failed. Fixed values, since the game words its notice by them.
    enum class WriteFailure {
        None = 0,          ///< the latest write went through, or none was tried
        NoSpace = 1,       ///< the disk is full
        NotPermitted = 2,  ///< the store's folder may not be written
        InUse = 3,         ///< another process holds the file
        Other = 4,
        FileNotPermitted = 5,  ///< the folder may be written, but not the store's file or its journal
    };

    /// How long the open waits for another process's lock: the two seconds that any write waits, and
    /// three more, since a store that cannot be written costs the player the whole run.
    static constexpr std::chrono::milliseconds kOpenWait{5000};

    /// Called after each step of a replacement with the step's name ("built", "kept", "cleared",
    /// "renamed"), so that a test can stop the process between two steps. Unset in the game.
    static inline void (*afterReplacementStep)(std::string_view step) = nullptr;

    /// Opens the file, creating it when it is absent.
    explicit Store(std::string path, std::chrono::milliseconds openWait = kOpenWait);

    /// As the program exits: an open that waits for another process's lock, now or later, stops waiting
    /// and finds the store in use, so the exit need not wait for it. Writes still wait as they do.
    static void endOpenWaits();

    bool isOpen() const;
    Condition condition() const { return condition_; }
    /// The file's path, as given.
    const std::string& path() const { return path_; }
    /// Why the latest write failed, or why the open could not make or replace the store.
    WriteFailure lastWriteFailure() const { return lastWriteFailure_; }

    /// How many records were carried out of the damaged file, while the condition is `Replaced`; while a
    /// damaged file that a copy is kept of cannot be replaced, how many are read from memory.
    std::size_t carriedRecords() const { return carried_; }
    /// How many of the records that could be read were not carried but left in the kept copy, since they are
    /// the largest of more than may wait in memory for room on the disk.
    std::size_t recordsLeftInCopy() const { return leftInCopy_; }
    /// Whether the player has yet to hear of damage that a copy is kept of: a replacement of this run, or
    /// of an earlier run that ended before telling, or one whose new file cannot yet take the store's
    /// place. Kept in the store itself, once replaced, until `replacementTold`.
    bool replacementUntold() const;
    /// Whether damage was found that no copy could be kept of, since the disk has no room for one; each
    /// write tries again. Nothing is written until a copy is kept.
    bool copyWaitsForRoom() const { return copyWaitsForRoom_; }
    /// The player has read of the replacement; forgets it, here and on the disk.
    void replacementTold();
    /// For a record that is present but does not decode: keeps a copy of the whole file aside, named and
    /// synced as for a damaged store, before anything is written over it. Once a run; later calls do
    /// nothing and return true. The condition becomes `Replaced` (but stays `ReadOnly`), and the news is
    /// kept as for a replacement. False when no copy could be kept, and then nothing may be written over
    /// the damaged record.
    /// A copy kept before that holds the `damagedKeys` with the bytes they hold now is enough: it is the one
    /// that a run which ended before mending them kept, and no second one is made.
    bool keepDamagedCopy(std::string_view reason, const std::vector<std::string>& damagedKeys = {});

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
    /// Carries what the damaged file still holds into a new file, keeps a copy of the damaged one, and
    /// puts the new file in its place. Nothing is moved while any step fails; the records then wait in
    /// memory for the next write. Under the mutex.
    bool replace();
    /// A copy of the damaged file is safe, so the player may hear of the damage and of the records carried
    /// out of it, and of those left in the copy. Under the mutex.
    void keptAside(std::size_t carried, std::size_t left);
    /// Holds in memory what of the damaged file fits there, to serve the run until it can be replaced. Under
    /// the mutex.
    void holdRescued();
    /// Opens again after a failure that may have passed. Never moves the file. Under the mutex.
    bool reopen();
    /// Opens a store that could not be written afresh, and takes that connection once it can. Under the
    /// mutex.
    bool reopenForWriting();
    /// What `get` gives. Under the mutex.
    std::optional<std::string> valueOf(std::string_view key);
    /// Reads whether an earlier run replaced the store and ended before the player heard of it.
    void readNews();
    /// Removes the news of a replacement from the disk. Under the mutex.
    void forgetNews();
    WriteFailure failureOf(sqlite3* database) const;
    /// Keeps why a write failed, naming the file rather than the folder where only the file is refused.
    bool fail(WriteFailure failure);
    void report(std::string_view action) const;

    std::string path_;
    mutable std::mutex mutex_;
    std::unique_ptr<sqlite3, Closer> database_;
    std::atomic<Condition> condition_ = Condition::Unusable;
    /// Whether the open failed in a way that the next write may find mended.
    bool mayReopen_ = false;
    std::atomic<WriteFailure> lastWriteFailure_ = WriteFailure::None;
    std::atomic<std::size_t> carried_ = 0;
    std::atomic<std::size_t> leftInCopy_ = 0;
    /// What a damaged file held, while its replacement waits for room, and how many records that could be
    /// read are not held, for want of memory.
    std::optional<std::map<std::string, std::string, std::less<>>> rescued_;
    std::size_t rescuedLeft_ = 0;
    std::string damage_;
    std::atomic<bool> untold_ = false;
    /// The player was told, but the news could not yet be removed from the disk.
    bool newsToForget_ = false;
    /// Whether a copy of the damaged file has been kept in this run, or found kept by an earlier one.
    bool copyKept_ = false;
    std::atomic<bool> copyWaitsForRoom_ = false;
};

/// `store.db` in the writable directory, opened at the first call. Never destroyed.
Store& store();

}  // namespace engine
