#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Finds, reads and writes files. Safe on any thread.
///
/// A name that starts with '/' is used as it is. Any other is looked up in the search paths, in order,
/// and then in the asset root; never in the working directory. Directories are returned absolute and
/// with a final '/'. Contents are bytes in a std::string. Nothing here logs: the caller knows whether a
/// missing file matters.
class Files {
public:
    Files();

    /// `res/` beside the program in the build tree, `../share/voroziz/` from it once installed.
    std::string assetRoot() const;
    void setAssetRoot(std::string_view directory);

    /// `voroziz/` in the user's data home, unless set. It is created when first asked for.
    std::string writableDirectory();
    /// `$XDG_DATA_HOME` when that is an absolute path, else `.local/share` in the home folder: `$HOME`
    /// when that is absolute, else the one the user database gives.
    static std::string userDataHome();
    /// Call it before the first use of `store()`.
    void setWritableDirectory(std::string_view directory);

    /// A relative directory lies under the asset root. One that is already searched is not added again.
    void addSearchPath(std::string_view directory, bool inFront = false);
    std::vector<std::string> searchPaths() const;

    /// The absolute path of the regular file, or "" when there is none.
    std::string find(std::string_view name) const;
    bool exists(std::string_view name) const;
    /// Bytes, or -1 when there is no such file.
    std::int64_t size(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;

    /// Replaces the file in one step, so a failure leaves the old one. The path is absolute and its
    /// directory must exist.
    bool write(std::string_view path, std::string_view bytes) const;
    /// False when the absolute path named no file, or it could not be removed.
    bool remove(std::string_view path) const;

    bool isDirectory(std::string_view name) const;
    /// Creates the missing parents of the absolute path too. True when it exists afterwards.
    bool createDirectory(std::string_view path) const;

private:
    /// The absolute paths that the name may stand for, in search order.
    std::vector<std::string> candidates(std::string_view name) const;

    mutable std::mutex mutex_;
    std::string assetRoot_;
    std::string writableDirectory_;
    std::vector<std::string> searchPaths_;
};

/// Never destroyed.
Files& files();

/// The folder that holds the path, or "." for a bare name.
std::string folderOf(std::string_view path);

/// The path as a player would type it: one in the home folder begins with `~`. Others are left as they are.
std::string homeShortened(std::string_view path);

}  // namespace engine
