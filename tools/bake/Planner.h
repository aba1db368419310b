#pragma once

#include "tools/bake/Files.h"
#include "tools/bake/Job.h"
#include "tools/bake/Problems.h"

namespace bake {

/// Reads every source below `root` and says what is to be made of it. Nothing is drawn yet.
std::vector<Job> planJobs(const Path& root, Problems& problems);

}  // namespace bake
