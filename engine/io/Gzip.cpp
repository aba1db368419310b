/*
 * Inflates compressed bytes held in memory through zlib, piece by piece, and gives up once the
 * output passes a limit.
 */
#include "engine/io/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>

namespace engine {
namespace {

/// The widest window, and recognise either kind of header.
constexpr int kAnyHeader = MAX_WBITS + 32;

}  // namespace

bool isGzip(std::string_view bytes) {
    return bytes.starts_with("\x1f\x8b");
}

std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    if (inflateInit2(&stream, kAnyHeader) != Z_OK) return std::nullopt;

    std::string inflated;
    std::array<char, 32 << 10> piece;
    int status = Z_OK;
    // The limit is checked between pieces, so the output passes it by at most one piece of 32 KiB.
    while (status == Z_OK && inflated.size() <= maxBytes) {
        stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        stream.avail_out = piece.size();
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.append(piece.data(), piece.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Input that is cut short ends the loop with Z_BUF_ERROR, since inflate can make no progress
    // without more bytes.
    if (status != Z_STREAM_END || inflated.size() > maxBytes) return std::nullopt;
    return inflated;
}

}  // namespace engine
