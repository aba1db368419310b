#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

/// Blobs of bytes by key that outlive the process, in one SQLite file. Safe on any thread.
///
/// A write is atomic: after a crash the key holds the old value or the new one. A file that cannot be
/// opened as a store is reported once and left as it is; such a store holds nothing and takes nothing.
class Store {
public:
    /// What opening found. Fixed values, since the game tells the player of all but the first.
    enum class Condition {
        Sound = 0,     ///< opened or created as it should be
        Replaced = 1,  ///< the file could not be read; it was kept aside and a new store started
        InUse = 2,     ///< another process held it too long; the file is left as it is and takes nothing
        Unusable = 3,  ///< the file could neither be opened nor replaced
    };

    /// Opens the file, creating it when it is absent.
    explicit Store(std::string path);

    bool isOpen() const { return database_ != nullptr; }
    // TODO: the damaged and locked stores of the open are told apart by their own change.
    Condition condition() const { return isOpen() ? Condition::Sound : Condition::Unusable; }
    std::optional<std::string> get(std::string_view key);
    /// True once the value is on the disk.
    bool set(std::string_view key, std::string_view value);

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    void report(std::string_view action) const;

    std::string path_;
    std::mutex mutex_;
    std::unique_ptr<sqlite3, Closer> database_;
};

/// `store.db` in the writable directory, opened at the first call. Never destroyed.
Store& store();

}  // namespace engine
