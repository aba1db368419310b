#pragma once

#include "tools/bake/Files.h"
#include "tools/bake/Job.h"
#include "tools/bake/Problems.h"

namespace bake {

/// Brings the tree in `folder` up to date with `jobs`, removes what an earlier bake made and no job makes
/// now, and lists the sizes. What was made from what is noted in a file beside the folder. Returns the
/// number of jobs that had to run.
size_t bakeTree(const std::vector<Job>& jobs, const Path& folder, Problems& problems);

/// Draws the pictures side by side. One that fails is reported and left empty.
std::vector<Image> renderAll(const std::vector<const Picture*>& pictures, Problems& problems);

}  // namespace bake
