/*
 * Moves whole files between disk and memory and derives MD5 digests as hexadecimal text. The
 * digest of the running executable is computed on first request and kept for the rest of the
 * process. A file that cannot be opened or written ends in an Error that names its path.
 */
#include "tools/bake/Files.h"

#include <glib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace bake {

std::string readFile(const Path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void writeFile(const Path& path, std::string_view bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // The random suffix keeps two writers of the same path from sharing a draft.
    const Path draft = path.string() + ".draft" + std::to_string(g_random_int());
    std::ofstream file(draft, std::ios::binary);
    file << bytes;
    file.close();
    // Tested after close(), which flushes the buffer, so a disk that fills up at the last moment
    // is noticed too.
    if (!file) {
        std::filesystem::remove(draft);
        throw Error("cannot write " + path.string());
    }
    // The draft lies in the same folder, so the rename stays on one file system and replaces the
    // old file in one step.
    std::filesystem::rename(draft, path);
}

std::vector<Path> listFiles(const Path& folder) {
    std::vector<Path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder));
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::ranges::sort(files);
    return files;
}

std::string digest(std::string_view bytes) {
    gchar* hex = g_compute_checksum_for_string(G_CHECKSUM_MD5, bytes.empty() ? "" : bytes.data(),
                                               static_cast<gssize>(bytes.size()));
    std::string result = hex;
    g_free(hex);
    return result;
}

const std::string& bakerVersion() {
    static const std::string version = digest(readFile("/proc/self/exe"));
    return version;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::istringstream words{std::string(text)};
    return {std::istream_iterator<std::string>(words), {}};
}

}  // namespace bake
