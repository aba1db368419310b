/*
 * Finds files by name, reads them whole, and writes them under a temporary name that is then
 * changed to the final one. A relative name is tried under each search path, then under the asset
 * root; reading goes through that lookup, while writing, removing and creating folders take
 * absolute paths only. mutex_ guards the asset root, the writable directory and the search paths,
 * which a lookup copies before it touches the disk. Failures come back as false, -1, an empty
 * string or no value.
 */
#include "engine/io/Files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// What the asset root itself is called at the start of a name, wherever it is installed.
constexpr std::string_view kRootName = "res/";
/// Room for one entry of the user database, when the system suggests none, and the most ever tried.
constexpr std::size_t kPasswordBufferBytes = 1024;
constexpr std::size_t kPasswordBufferLimit = 1 << 20;

/// A NUL would cut the name short on its way to the system, and so name another file.
bool isUsable(std::string_view name) {
    return !name.empty() && name.find('\0') == std::string_view::npos;
}

bool isAbsolute(std::string_view name) {
    return isUsable(name) && name.front() == '/';
}

std::string asDirectory(const fs::path& path) {
    std::error_code error;
    // The empty last part adds a slash, so that names can be appended as they are. Normalising
    // takes out the dots: /opt/bin/../share becomes /opt/share/.
    return (fs::absolute(path, error) / "").lexically_normal();
}

std::string locateAssetRoot() {
    std::error_code error;
    const fs::path programDirectory = fs::read_symlink("/proc/self/exe", error).parent_path();
    const fs::path built = programDirectory / "res";
    const fs::path installed = programDirectory / "../share/voroziz";
    // The folder beside the program wins. It is also the answer when neither exists, so the root
    // may name a missing folder.
    const bool isInstalled = !fs::is_directory(built, error) && fs::is_directory(installed, error);
    return asDirectory(isInstalled ? installed : built);
}

/// The user's home folder. The environment may lack it, as under a service manager or `env -i`; the
/// user database still knows it. Empty when neither does.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return home;
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : kPasswordBufferBytes);
    passwd entry{};
    passwd* found = nullptr;
    // The call reports ERANGE when the entry does not fit. From 1024 bytes the buffer doubles up
    // to 1 MiB, which is the last size tried.
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < kPasswordBufferLimit) {
        buffer.resize(buffer.size() * 2);
    }
    return found && isAbsolute(found->pw_dir) ? found->pw_dir : "";
}

std::string temporaryNameFor(std::string_view path) {
    // The process id and the count keep concurrent writers apart. The file lies in the target's
    // own folder, since a rename cannot cross file systems.
    static std::atomic<unsigned> count = 0;
    return fs::path(path).replace_filename(".part-" + std::to_string(getpid()) + "-" +
                                           std::to_string(count++));
}

}  // namespace

Files::Files() : assetRoot_(locateAssetRoot()) {}

std::string Files::userDataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && isAbsolute(dataHome)) return dataHome;
    // With no home at all, the working directory is the last resort.
    const std::string home = homeFolder();
    return (fs::path(home.empty() ? "." : home) / ".local/share").string();
}

std::string Files::assetRoot() const {
    std::lock_guard lock(mutex_);
    return assetRoot_;
}

void Files::setAssetRoot(std::string_view directory) {
    std::lock_guard lock(mutex_);
    assetRoot_ = asDirectory(directory);
}

std::string Files::writableDirectory() {
    std::lock_guard lock(mutex_);
    if (writableDirectory_.empty()) writableDirectory_ = asDirectory(fs::path(userDataHome()) / "voroziz");
    // Repeated at each call, so a folder deleted meanwhile comes back. If it cannot be made, the
    // path is returned all the same.
    createDirectory(writableDirectory_);
    return writableDirectory_;
}

void Files::setWritableDirectory(std::string_view directory) {
    std::lock_guard lock(mutex_);
    writableDirectory_ = asDirectory(directory);
}

void Files::addSearchPath(std::string_view directory, bool inFront) {
    std::lock_guard lock(mutex_);
    // A relative directory is taken from the asset root of this moment and does not follow a later
    // setAssetRoot(); an absolute one replaces the root.
    const std::string path = asDirectory(fs::path(assetRoot_) / directory);
    // A known path keeps its place, even when it is now asked for in front.
    if (std::ranges::find(searchPaths_, path) != searchPaths_.end()) return;
    searchPaths_.insert(inFront ? searchPaths_.begin() : searchPaths_.end(), path);
}

std::vector<std::string> Files::searchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::vector<std::string> Files::candidates(std::string_view name) const {
    if (!isUsable(name)) return {};
    if (isAbsolute(name)) return {std::string(name)};
    std::vector<std::string> paths = searchPaths();
    paths.push_back(assetRoot());
    for (std::string& path : paths) path += name;
    // Tried last: with the root at /opt/game/, res/a.png is looked for as /opt/game/res/a.png and
    // then as /opt/game/a.png.
    if (name.starts_with(kRootName)) paths.push_back(assetRoot().append(name.substr(kRootName.size())));
    return paths;
}

std::string Files::find(std::string_view name) const {
    std::error_code error;
    for (const std::string& path : candidates(name)) {
        if (fs::is_regular_file(path, error)) return path;
    }
    return {};
}

bool Files::exists(std::string_view name) const {
    return !find(name).empty();
}

std::int64_t Files::size(std::string_view name) const {
    std::error_code error;
    // A name that is not found gives an empty path, which fails here and so yields -1.
    const auto bytes = fs::file_size(find(name), error);
    return error ? -1 : static_cast<std::int64_t>(bytes);
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::ifstream file(find(name), std::ios::binary | std::ios::ate);
    const std::streamoff length = file.tellg();
    // A file that did not open has no position, so this covers missing files. An empty file passes
    // and gives an empty string.
    if (length < 0) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    if (!file.seekg(0).read(bytes.data(), length)) return std::nullopt;
    return bytes;
}

bool Files::write(std::string_view path, std::string_view bytes) const {
    if (!isAbsolute(path)) return false;
    const std::string temporary = temporaryNameFor(path);
    std::ofstream file(temporary, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, because the last buffered bytes may fail only now, as on a full
    // disk.
    file.close();

    std::error_code error;
    if (file) fs::rename(temporary, path, error);
    if (file && !error) return true;
    fs::remove(temporary, error);
    return false;
}

bool Files::remove(std::string_view path) const {
    return isAbsolute(path) && unlink(std::string(path).c_str()) == 0;
}

bool Files::isDirectory(std::string_view name) const {
    std::error_code error;
    return std::ranges::any_of(candidates(name),
                               [&](const std::string& path) { return fs::is_directory(path, error); });
}

bool Files::createDirectory(std::string_view path) const {
    if (!isAbsolute(path)) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // Judged by the outcome, so a folder that was there already counts as success.
    return fs::is_directory(path, error);
}

Files& files() {
    static Files& instance = *new Files;
    return instance;
}

std::string folderOf(std::string_view path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string homeShortened(std::string_view path) {
    const char* variable = std::getenv("HOME");
    std::string_view home = variable && isAbsolute(variable) ? variable : "";
    while (home.ends_with('/')) home.remove_suffix(1);
    // With the home folder at the root, every path would begin with it.
    if (home.empty() || !path.starts_with(home)) return std::string(path);
    const std::string_view rest = path.substr(home.size());
    // With /home/u as home, /home/u/a becomes ~/a, while /home/user/a only shares the first
    // letters and stays whole.
    if (!rest.empty() && rest.front() != '/') return std::string(path);
    return "~" + std::string(rest);
}

}  // namespace engine
