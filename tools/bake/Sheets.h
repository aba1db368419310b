#pragma once

#include "tools/bake/ArtLibrary.h"
#include "tools/bake/Files.h"
#include "tools/bake/Job.h"

/// Jobs that put many pictures on one. `stem` is the path of their outputs without the extension.
namespace bake {

Job frameSheetJob(const Path& stem, std::vector<Picture> frames);

/// `recipe` is a `<font>` element: each of its letters is drawn by the template that it names.
Job bitmapFontJob(const Path& stem, const Element& recipe, const ArtLibrary& art);

/// `recipe` is a `<flags>` element: its codes fill a grid from the bottom row upwards.
Job flagSheetJob(const Path& stem, const Element& recipe, const ArtLibrary& art);

}  // namespace bake
