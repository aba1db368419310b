#pragma once

#include <functional>
#include <string>

/// A text that names a path, made to fit where it is shown: the path is shortened in its middle with "…",
/// no more than the text needs, and only between whole characters as the player sees them. The file's name,
/// with the slash before it, stays whole while there is room for it. `fits` says whether a whole text fits.
/// Main thread only, as `fits` usually measures with a label.
std::string textWithPathFitting(const std::string& pattern, const std::string& path,
                                const std::function<bool(const std::string& text)>& fits);
