#pragma once

#include "tools/bake/Files.h"
#include "tools/bake/Job.h"
#include "tools/bake/Markup.h"

namespace bake {

/// A job for each `<sound>` among `recipes`, which also hold the `<instrument>`s that the sounds play.
std::vector<Job> soundJobs(const Path& folder, const std::vector<Element>& recipes);

}  // namespace bake
