#pragma once

#include <sqlite3.h>

namespace engine {

/// The methods of a file in a layer over SQLite's files that hands every call to the file of the layer
/// below, but for those that `Layered` declares itself, which hide these. `Layered` derives from this,
/// begins with its `sqlite3_file`, and gives `static sqlite3_file* real(sqlite3_file*)`: the file below.
template <typename Layered>
struct PassThroughFile {
    static int close(sqlite3_file* file) { return below(file).xClose(Layered::real(file)); }
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        return below(file).xRead(Layered::real(file), buffer, amount, offset);
    }
    static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
        return below(file).xWrite(Layered::real(file), buffer, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return below(file).xTruncate(Layered::real(file), size);
    }
    static int sync(sqlite3_file* file, int flags) { return below(file).xSync(Layered::real(file), flags); }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return below(file).xFileSize(Layered::real(file), size);
    }
    static int lock(sqlite3_file* file, int level) { return below(file).xLock(Layered::real(file), level); }
    static int unlock(sqlite3_file* file, int level) {
        return below(file).xUnlock(Layered::real(file), level);
    }
    static int checkReservedLock(sqlite3_file* file, int* held) {
        return below(file).xCheckReservedLock(Layered::real(file), held);
    }
    static int fileControl(sqlite3_file* file, int operation, void* argument) {
        return below(file).xFileControl(Layered::real(file), operation, argument);
    }
    static int sectorSize(sqlite3_file* file) { return below(file).xSectorSize(Layered::real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return below(file).xDeviceCharacteristics(Layered::real(file));
    }

    /// Version 1: a rollback journal and a file that is only read need neither shared memory nor mapping.
    /// Asked for once `Layered` is complete, so that its own methods are the ones taken.
    static constexpr sqlite3_io_methods methods() {
        return {.iVersion = 1,
                .xClose = Layered::close,
                .xRead = Layered::read,
                .xWrite = Layered::write,
                .xTruncate = Layered::truncate,
                .xSync = Layered::sync,
                .xFileSize = Layered::fileSize,
                .xLock = Layered::lock,
                .xUnlock = Layered::unlock,
                .xCheckReservedLock = Layered::checkReservedLock,
                .xFileControl = Layered::fileControl,
                .xSectorSize = Layered::sectorSize,
                .xDeviceCharacteristics = Layered::deviceCharacteristics};
    }

    /// The methods of the file below.
    static const sqlite3_io_methods& below(sqlite3_file* file) { return *Layered::real(file)->pMethods; }
};

}  // namespace engine
