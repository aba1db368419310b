#pragma once

#include <string>

namespace engine {

/// Claims a folder for one process at a time, through an advisory lock on the folder itself.
///
/// No deletion of a file in the folder ends the hold. It stays with the folder when the folder is
/// renamed; a new folder made at the old path is another folder, held by nobody. The kernel lets go of
/// the lock when the process ends in any way, by kill -9 too, so a crash never leaves the folder
/// claimed. The lock does not pass to programs that the process executes, which take it again
/// themselves. Held from construction to destruction.
class FolderHold {
public:
    /// Tries once, without waiting. The folder must exist.
    explicit FolderHold(const std::string& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    /// True when another process holds the folder. A folder that cannot be locked, such as one that
    /// may not be read, counts as free: the saves report their own failures.
    bool isHeldElsewhere() const { return heldElsewhere_; }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
