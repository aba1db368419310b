/*
 * Wraps SQLite's default file layer in one that can make a main database seem to end early. SQLite
 * opens each file through openVisible, which opens the real file below, takes the visible length
 * from the URI and installs the method table. From then on read and fileSize both hold to that
 * length, and have to agree on it, or SQLite would look for pages that read as zeros. The layer's
 * other methods hand their calls to whichever layer is the default at that moment.
 */
#include "engine/io/detail/StoreWholePages.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/io/detail/PassThroughFile.h"

namespace engine {
namespace {

constexpr const char* kLayerName = "store-whole-pages";

/// The layer in use when a file is opened, which a test may have put over the system's own.
sqlite3_vfs* below() {
    return sqlite3_vfs_find(nullptr);
}

/// Ours, with the file of the layer below in an allocation of its own, whose size that layer says when
/// the file is opened.
struct VisibleFile : PassThroughFile<VisibleFile> {
    // Must lie at the very start of the object: SQLite knows the file only as an sqlite3_file, and
    // of() casts that pointer straight back.
    sqlite3_file base;
    sqlite3_file* inner;
    sqlite3_int64 visible;  ///< bytes, or -1 for the whole file

    static VisibleFile* of(sqlite3_file* file) { return reinterpret_cast<VisibleFile*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file)->inner; }

    // Frees the inner file even when closing it fails, since SQLite closes a file only once.
    static int close(sqlite3_file* file) {
        const int outcome = below(file).xClose(real(file));
        sqlite3_free(real(file));
        return outcome;
    }
    /// What lies past the visible end reads as it would past the end of a file: as zeros, and short.
    static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        const sqlite3_int64 visible = of(file)->visible;
        // A read that ends exactly at the visible end is still whole: with 8192 bytes visible,
        // 4096 bytes at offset 4096 go straight through.
        if (visible < 0 || offset + amount <= visible) {
            return below(file).xRead(real(file), buffer, amount, offset);
        }
        // With 8192 bytes visible, 4096 bytes at offset 6144 give 2048 real bytes and 2048 zeros.
        // At offset 8192 or later the clamp gives 0, and the layer below is not asked.
        const int shown = static_cast<int>(std::clamp<sqlite3_int64>(visible - offset, 0, amount));
        const int outcome = shown > 0 ? below(file).xRead(real(file), buffer, shown, offset) : SQLITE_OK;
        // A short read from below is no failure here: the real file may end before the visible
        // length does, and the layer below has then zeroed its part of the buffer.
        if (outcome != SQLITE_OK && outcome != SQLITE_IOERR_SHORT_READ) return outcome;
        std::memset(static_cast<char*>(buffer) + shown, 0, amount - shown);
        return SQLITE_IOERR_SHORT_READ;
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        const int outcome = below(file).xFileSize(real(file), size);
        // The smaller of the two, so a visible length beyond the real end never makes the file
        // seem longer than it is.
        if (outcome == SQLITE_OK && of(file)->visible >= 0) *size = std::min(*size, of(file)->visible);
        return outcome;
    }
};

constexpr sqlite3_io_methods kVisibleMethods = VisibleFile::methods();

int openVisible(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    VisibleFile* ours = VisibleFile::of(file);
    // Null methods tell SQLite that there is nothing to close, which must hold at each early
    // return below.
    ours->base.pMethods = nullptr;
    sqlite3_vfs* const layer = below();
    ours->inner = static_cast<sqlite3_file*>(sqlite3_malloc64(layer->szOsFile));
    if (!ours->inner) return SQLITE_NOMEM;
    // Cleared so that pMethods is null if the layer below fails before setting it.
    std::memset(ours->inner, 0, layer->szOsFile);
    const int outcome = layer->xOpen(layer, name, ours->inner, flags, outFlags);
    // The methods decide, not the outcome: SQLite also closes a file whose open failed if its
    // methods are set. In that case the inner file has to live on until close frees it.
    if (!ours->inner->pMethods) {
        sqlite3_free(ours->inner);
        return outcome;
    }
    // Only the main database is cut; journals and the write-ahead log are shown whole.
    ours->visible = flags & SQLITE_OPEN_MAIN_DB ? sqlite3_uri_int64(name, kVisibleBytesParameter, -1) : -1;
    ours->base.pMethods = &kVisibleMethods;
    return outcome;
}

/// Everything but the opening of files is the layer below's.
sqlite3_vfs makeLayer() {
    sqlite3_vfs layer{};
    // Version 2 reaches as far as xCurrentTimeInt64; the system call methods of version 3 are not
    // offered.
    layer.iVersion = 2;
    layer.szOsFile = sizeof(VisibleFile);
    layer.mxPathname = below()->mxPathname;
    layer.zName = kLayerName;
    layer.xOpen = openVisible;
    layer.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
        return below()->xDelete(below(), name, sync);
    };
    layer.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* result) {
        return below()->xAccess(below(), name, flags, result);
    };
    layer.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* full) {
        return below()->xFullPathname(below(), name, size, full);
    };
    layer.xDlOpen = [](sqlite3_vfs*, const char* name) { return below()->xDlOpen(below(), name); };
    layer.xDlError = [](sqlite3_vfs*, int size, char* message) { below()->xDlError(below(), size, message); };
    layer.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) {
        return below()->xDlSym(below(), library, symbol);
    };
    layer.xDlClose = [](sqlite3_vfs*, void* library) { below()->xDlClose(below(), library); };
    layer.xRandomness = [](sqlite3_vfs*, int size, char* bytes) {
        return below()->xRandomness(below(), size, bytes);
    };
    layer.xSleep = [](sqlite3_vfs*, int microseconds) { return below()->xSleep(below(), microseconds); };
    layer.xCurrentTime = [](sqlite3_vfs*, double* days) { return below()->xCurrentTime(below(), days); };
    layer.xGetLastError = [](sqlite3_vfs*, int size, char* message) {
        return below()->xGetLastError(below(), size, message);
    };
    layer.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* milliseconds) {
        return below()->xCurrentTimeInt64(below(), milliseconds);
    };
    return layer;
}

}  // namespace

const char* wholePagesLayer() {
    static sqlite3_vfs layer = makeLayer();
    static std::once_flag registered;
    // SQLite keeps the pointer, hence the static object. The 0 keeps this layer from becoming the
    // default, which below() would then find, so that each call would lead back to itself without
    // end.
    std::call_once(registered, [] { sqlite3_vfs_register(&layer, 0); });
    return kLayerName;
}

}  // namespace engine
