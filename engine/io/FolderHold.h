#pragma once

#include <string>

namespace engine {

/// Claims a folder for one process at a time, through advisory locks on the folder itself and on the
/// file `running.lock` in it.
///
/// The lock on the folder is the one that counts among copies of this version: no deletion of a file in
/// the folder ends it. It stays with the folder when the folder is renamed; a new folder made at the old
/// path is another folder, held by nobody. Earlier versions hold the folder by `running.lock` alone, so
/// that lock is taken too, and a copy of either version keeps the other out. The kernel lets go of both
/// locks when the process ends in any way, by kill -9 too, so a crash never leaves the folder claimed.
/// The locks do not pass to programs that the process executes, which take them again themselves. Held
/// from construction to destruction.
class FolderHold {
public:
    /// Tries once, without waiting. The folder must exist.
    explicit FolderHold(const std::string& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    /// True when another process holds the folder or its `running.lock`. A folder that may not be read is
    /// held by `running.lock` alone, and one where neither can be locked counts as free: the saves report
    /// their own failures.
    bool isHeldElsewhere() const { return heldElsewhere_; }

private:
    /// Locks `descriptor` without waiting. False when another process holds it.
    bool lock(int descriptor, const std::string& folder);
    /// Opens `running.lock`, making it when it is absent; -1 when that cannot be done.
    static int openLockFile(const std::string& folder);

    int folderDescriptor_ = -1;
    int lockFileDescriptor_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
