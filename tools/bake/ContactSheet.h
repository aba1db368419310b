#pragma once

#include "tools/bake/Job.h"
#include "tools/bake/Problems.h"

namespace bake {

/// Shows, with their names, the pictures whose name or source contains one of `words`; all when there is
/// none. `zoom` is pixels per point.
Image contactSheet(const std::vector<Job>& jobs, const std::vector<std::string>& words, double zoom,
                   Problems& problems);

}  // namespace bake
