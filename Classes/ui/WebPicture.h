#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

/// Pictures from the web, kept as files in "tmp/" of the writable directory. A file that does not decode is
/// deleted, so that it costs nothing at the next start.
namespace WebPicture {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = -1;
/// The download was called off before the address answered, so the address itself says nothing: it may be
/// tried again.
inline constexpr int kCalledOff = -2;
/// Pictures from the web are avatars, drawn at about 100 points: more pixels than this only cost memory.
inline constexpr int kMaxSide = 1024;
/// A photograph of kMaxSide pixels a side takes a few hundred KB.
inline constexpr std::size_t kMaxBytes = 4 << 20;

/// Whether the address is an http or https one. No other is ever fetched.
bool isFetchable(std::string_view url);
/// A plain file name of its own for the whole address: a digest of it, then the address's picture
/// extension, or else `extension`. Empty in the rare case that no digest can be made: nothing is cached.
std::string fileName(std::string_view url, std::string_view extension);
/// The full path for such a name. It creates the directory, whose pictures are decoded only up to kMaxSide.
std::string cachePath(const std::string& fileName);
/// Decodes the file on a worker. `done` runs later, on the main thread, with null when the file is missing
/// or does not decode.
void loadCached(const std::string& path, std::function<void(engine::Texture* texture)> done);
/// Downloads at most kMaxBytes into the file and decodes it. `done` runs later, on the main thread, with
/// kSuccess when the server sent the file, kFailure when it did not, or kCalledOff; the texture is null when
/// the file could not be written or decoded.
void download(const std::string& url, const std::string& path,
              std::function<void(int code, engine::Texture* texture)> done);

}  // namespace WebPicture
