#pragma once

#include <string>

namespace engine {

/// Claims a folder for one process at a time, through an advisory lock on a file in it.
///
/// The kernel lets go of the lock when the process ends in any way, by kill -9 too, so a crash never
/// leaves the folder claimed. The lock does not pass to programs that the process executes, which take
/// it again themselves. Held from construction to destruction.
class FolderHold {
public:
    /// Tries once, without waiting. The folder must exist.
    explicit FolderHold(const std::string& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    /// True when another process holds the folder. A folder in which the lock cannot even be made,
    /// such as a read-only one, counts as free: the saves report their own failures.
    bool isHeldElsewhere() const { return heldElsewhere_; }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
