#pragma once

namespace engine {

/// The URI parameter that gives, in bytes, how much of a file the layer below shows.
constexpr const char* kVisibleBytesParameter = "visible";

/// The name of a file layer of SQLite's, over its default layer of the moment, that shows none of a main
/// file's bytes past the URI's parameter `kVisibleBytesParameter`: the file seems to end there, and
/// what lies past it is never read. A store cut inside a page is opened through it at its last whole page,
/// straight from the disk. Registered at the first call, for the life of the process.
const char* wholePagesLayer();

}  // namespace engine
