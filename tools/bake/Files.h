#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bake {

using Path = std::filesystem::path;

/// What is wrong with a source. Whoever catches it knows which source that was.
using Error = std::runtime_error;

std::string readFile(const Path& path);

/// Creates the folders on the way. A reader never sees half of the file.
void writeFile(const Path& path, std::string_view bytes);

/// The regular files below `folder`, sorted and relative to it.
std::vector<Path> listFiles(const Path& folder);

/// A hexadecimal fingerprint of `bytes`.
std::string digest(std::string_view bytes);

/// A fingerprint of the running baker: what it made is out of date once it is rebuilt.
const std::string& bakerVersion();

std::vector<std::string> splitWords(std::string_view text);

}  // namespace bake
