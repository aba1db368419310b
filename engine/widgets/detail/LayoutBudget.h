#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "engine/widgets/Layout.h"
#include "engine/widgets/detail/LayoutEntry.h"

namespace engine {

/// A layout from outside that holds more than its limits allow; the text says what.
struct LayoutRefusal : LayoutError {
    using LayoutError::LayoutError;
};

/// Holds one layout to its limits while it is read and built, so that an oversized one costs no more
/// than the limits before it is refused. Without limits it lets everything through.
class LayoutBudget {
public:
    explicit LayoutBudget(std::optional<LayoutLimits> limits) : limits_(limits) {}

    /// False when the file is missing or holds anything but an object. Reading stops at the first node or
    /// particle system over the limits, with a LayoutRefusal.
    bool read(const std::string& path, rapidjson::Document& document) const;

    /// Counts a particle system of that many particles, before it is made. Throws LayoutRefusal.
    void takeParticles(int count);

private:
    class Counter;

    std::optional<LayoutLimits> limits_;
    int particles_ = 0;
};

}  // namespace engine
