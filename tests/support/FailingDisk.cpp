#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>

#include "engine/io/detail/PassThroughFile.h"

namespace test {

std::atomic<bool> FailingDisk::full_ = false;
std::atomic<bool> FailingDisk::readOnly_ = false;
std::atomic<int> FailingDisk::refusal_ = SQLITE_FULL;

namespace {

sqlite3_vfs* systemVfs() {
    static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

}  // namespace

/// Ours in front, the system's file right behind it in the same allocation.
struct FailingFile : engine::PassThroughFile<FailingFile> {
    sqlite3_file base;

    /// Set once the struct is complete, so that its own methods are taken.
    static const sqlite3_io_methods kFailingMethods;

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static FailingFile* of(sqlite3_file* file) { return reinterpret_cast<FailingFile*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file)->real(); }

    static bool refuses() { return FailingDisk::full_; }

    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        return refuses() ? FailingDisk::refusal_.load()
                         : below(file).xWrite(real(file), buffer, amount, offset);
    }
    static int sync(sqlite3_file* file, int flags) {
        return refuses() ? SQLITE_IOERR_FSYNC : below(file).xSync(real(file), flags);
    }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        FailingFile* ours = of(file);
        ours->base.pMethods = nullptr;
        constexpr int kForWriting = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (FailingDisk::readOnly_ && (flags & SQLITE_OPEN_READWRITE)) {
            if (flags & SQLITE_OPEN_MAIN_DB) {
                flags = (flags & ~kForWriting) | SQLITE_OPEN_READONLY;
            } else if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL)) {
                errno = EACCES;
                return SQLITE_CANTOPEN;
            }
        }
        const int outcome = systemVfs()->xOpen(systemVfs(), name, ours->real(), flags, outFlags);
        ours->base.pMethods = ours->real()->pMethods ? &kFailingMethods : nullptr;
        return outcome;
    }

    static int access(sqlite3_vfs*, const char* name, int flags, int* result) {
        if (FailingDisk::readOnly_ && flags == SQLITE_ACCESS_READWRITE) {
            *result = 0;
            return SQLITE_OK;
        }
        return systemVfs()->xAccess(systemVfs(), name, flags, result);
    }
};

const sqlite3_io_methods FailingFile::kFailingMethods = FailingFile::methods();

FailingDisk::FailingDisk() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs copy = *systemVfs();
        copy.szOsFile = static_cast<int>(sizeof(FailingFile)) + systemVfs()->szOsFile;
        copy.zName = "voroziz-failing-disk";
        copy.xOpen = FailingFile::open;
        copy.xAccess = FailingFile::access;
        return copy;
    }();
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) std::abort();
}

}  // namespace test
