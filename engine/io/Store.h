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
    /// Opens the file, creating it when it is absent.
    explicit Store(std::string path);

    bool isOpen() const { return database_ != nullptr; }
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
