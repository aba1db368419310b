#pragma once

#include <atomic>
#include <chrono>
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
        Sound = 0,     ///< opened or created as it should be
        Replaced = 1,  ///< the file could not be read; it was kept aside and a new store started
        InUse = 2,     ///< another process held it too long; the file is left as it is and takes nothing
        Unusable = 3,  ///< the file could neither be opened nor replaced
    };

    /// How long the open waits for another process's lock: the two seconds that any write waits, and
    /// three more, since a store that cannot be written costs the player the whole run.
    static constexpr std::chrono::milliseconds kOpenWait{5000};

    /// Opens the file, creating it when it is absent.
    explicit Store(std::string path, std::chrono::milliseconds openWait = kOpenWait);

    bool isOpen() const;
    Condition condition() const { return condition_; }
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
};

/// `store.db` in the writable directory, opened at the first call. Never destroyed.
Store& store();

}  // namespace engine
