#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

/// Verifies that the packaged assets are the ones that the game was built with. Paths begin with "res/".
class CheckFile {
public:
    struct FileSize {
        std::string path;
        std::int32_t size = 0;
    };
    struct FileDigest {
        std::string path;
        std::string digest;  ///< MD5 in lower-case hexadecimal.
    };

    /// Read at the first check, from the table that is baked with the assets.
    static std::vector<FileSize> _fileList;
    static std::vector<FileDigest> _md5List;
    static inline std::atomic<bool> _bSuccess = false;
    static inline std::atomic<bool> _bFinished = false;

    /// Runs on the calling thread. The first bad file ends the check and is named in the log.
    static bool check();
    static bool checkFileMD5();
    static bool checkFileSize();
    /// Runs the check on a worker, and then `done` on the main thread.
    static void checkAsync(engine::Callback done);
    static bool isFinished() { return _bFinished; }
};
