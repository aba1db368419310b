#include "engine/io/FolderHold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

FolderHold::FolderHold(const std::string& folder) {
    // The folder itself, not a file in it: a file can be deleted while it is held, and a second copy
    // would then lock a new one. Reading is all the lock needs, so a read-only folder can be held too.
    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
