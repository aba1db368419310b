#pragma once

#include <atomic>

namespace test {

/// SQLite's files, through a layer over the system's own that refuses to write while the disk is
/// "full", as a full disk does: with SQLITE_FULL. While it is "read only", as a folder and files that
/// belong to another user, or a read-only mount: files open only for reading, as the system's layer
/// falls back to doing, journals cannot be made, and nothing is said to be writable. Reading goes on.
/// Becomes SQLite's default when made, so it must come before the store is opened; it stays registered
/// for the life of the process.
class FailingDisk {
public:
    FailingDisk();

    void setFull(bool full) { full_ = full; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    /// Writes fail with that code of SQLite's while the disk is full; SQLITE_FULL unless set.
    void setRefusal(int sqliteCode) { refusal_ = sqliteCode; }

private:
    friend struct FailingFile;

    static std::atomic<bool> full_;
    static std::atomic<bool> readOnly_;
    static std::atomic<int> refusal_;
};

}  // namespace test
