#include "engine/io/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// The file by which earlier versions hold the folder.
constexpr char kLockFile[] = "running.lock";
constexpr mode_t kLockFileMode = 0644;

}  // namespace

FolderHold::FolderHold(const std::string& folder) {
    // Reading is all a lock needs, so a read-only folder can be held too.
    folderDescriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that may be written but not read still takes the saves, so `running.lock` holds it then.
    if (folderDescriptor_ < 0) log("Cannot hold the folder {}: {}", folder, std::strerror(errno));
    // The folder first, so that a second copy of this version is turned away before it makes a file.
    if (folderDescriptor_ >= 0 && !lock(folderDescriptor_, folder)) return;
    lockFileDescriptor_ = openLockFile(folder);
    if (lockFileDescriptor_ >= 0) lock(lockFileDescriptor_, folder);
}

FolderHold::~FolderHold() {
    if (lockFileDescriptor_ >= 0) close(lockFileDescriptor_);
    if (folderDescriptor_ >= 0) close(folderDescriptor_);
}

bool FolderHold::lock(int descriptor, const std::string& folder) {
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        heldElsewhere_ = errno == EWOULDBLOCK;
        if (!heldElsewhere_) log("Cannot hold the folder {}: {}", folder, std::strerror(errno));
        return !heldElsewhere_;
    }
    return true;
}

int FolderHold::openLockFile(const std::string& folder) {
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + kLockFile;
    // Never waits, not even for a FIFO. Whatever the version before could open at that name, a FIFO too,
    // is locked as it would lock it.
    constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | kFlags, kLockFileMode);
    return descriptor >= 0 ? descriptor : open(path.c_str(), O_RDONLY | kFlags);
}

}  // namespace engine
