#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxInflatedBytes = 64 << 20;

/// Whether the bytes begin like a gzip stream.
bool isGzip(std::string_view bytes);

/// Inflates a gzip or zlib stream. Nothing when it is damaged, cut short or larger than `maxBytes`.
std::optional<std::string> gunzip(std::string_view bytes, std::size_t maxBytes = kMaxInflatedBytes);

}  // namespace engine
