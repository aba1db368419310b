#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <string>

namespace engine {

struct Unreference {
    void operator()(void* object) const { g_object_unref(object); }
};
using LayoutHandle = std::unique_ptr<PangoLayout, Unreference>;

/// Does the slow part of the first `newLayout` ahead of it. Safe on any thread.
void findSystemFonts();

/// An empty layout in the font of that TrueType file, or in the system's for an empty path or a file
/// that is missing or malformed. Its units are points, and its metrics hold at any scale.
LayoutHandle newLayout(const std::string& fontPath, float fontSize);

}  // namespace engine
