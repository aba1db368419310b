#pragma once

#include <functional>

#include "tools/bake/Picture.h"

namespace bake {

/// One unit of baking. It runs again only when its recipe or one of its pictures has changed.
struct Job {
    using Images = std::vector<Image>;
    using Contents = std::vector<std::string>;

    std::string source;                ///< The file to blame when it fails.
    std::vector<std::string> outputs;  ///< Paths in the baked tree.
    std::string recipe;                ///< Everything besides the pictures that the outputs depend on.
    std::vector<Picture> pictures;
    /// Turns the rendered pictures into the bytes of each output. It may run on any thread.
    std::function<Contents(const Job&, const Images&)> make;
};

}  // namespace bake
