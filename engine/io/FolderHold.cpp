#include "engine/io/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr char kLockFile[] = "running.lock";
constexpr mode_t kLockFileMode = 0644;

}  // namespace

FolderHold::FolderHold(const std::string& folder) {
    const std::string path = folder + (folder.ends_with('/') ? "" : "/") + kLockFile;
    descriptor_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    // A read-only folder still lets its lock file be opened for reading, which is enough for the lock.
    if (descriptor_ < 0) descriptor_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) {
        log("Cannot hold the folder {}: {}", folder, std::strerror(errno));
        return;
    }
    while (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        heldElsewhere_ = errno == EWOULDBLOCK;
        if (!heldElsewhere_) log("Cannot hold the folder {}: {}", folder, std::strerror(errno));
        break;
    }
}

FolderHold::~FolderHold() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace engine
