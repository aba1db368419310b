#include "tests/support/FailingDisk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>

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
struct FailingFile {
    sqlite3_file base;

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static FailingFile* of(sqlite3_file* file) { return reinterpret_cast<FailingFile*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file)->real(); }

    static bool refuses() { return FailingDisk::full_; }

    static int close(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
    }
    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        return refuses() ? FailingDisk::refusal_.load()
                         : real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return real(file)->pMethods->xTruncate(real(file), size);
    }
    static int sync(sqlite3_file* file, int flags) {
        return refuses() ? SQLITE_IOERR_FSYNC : real(file)->pMethods->xSync(real(file), flags);
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return real(file)->pMethods->xFileSize(real(file), size);
    }
    static int lock(sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); }
    static int unlock(sqlite3_file* file, int level) {
        return real(file)->pMethods->xUnlock(real(file), level);
    }
    static int checkReservedLock(sqlite3_file* file, int* held) {
        return real(file)->pMethods->xCheckReservedLock(real(file), held);
    }
    static int fileControl(sqlite3_file* file, int operation, void* argument) {
        return real(file)->pMethods->xFileControl(real(file), operation, argument);
    }
    static int sectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return real(file)->pMethods->xDeviceCharacteristics(real(file));
    }

    /// Version 1 of the methods: the store's rollback journal needs no shared memory.
    static constexpr sqlite3_io_methods kMethods = {.iVersion = 1,
                                                    .xClose = close,
                                                    .xRead = read,
                                                    .xWrite = write,
                                                    .xTruncate = truncate,
                                                    .xSync = sync,
                                                    .xFileSize = fileSize,
                                                    .xLock = lock,
                                                    .xUnlock = unlock,
                                                    .xCheckReservedLock = checkReservedLock,
                                                    .xFileControl = fileControl,
                                                    .xSectorSize = sectorSize,
                                                    .xDeviceCharacteristics = deviceCharacteristics};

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
        ours->base.pMethods = ours->real()->pMethods ? &kMethods : nullptr;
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
