#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ParticleSettings.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/detail/LayoutEntry.h"

namespace engine {

/// A layout from outside that holds more than its limits allow; the text says what.
struct LayoutRefusal : LayoutError {
    using LayoutError::LayoutError;
};

/// Holds one layout to its limits while it is read and built, so that an oversized one costs no more
/// than the limits before it is refused. Every file is measured before it is read. Without limits it lets
/// everything through.
class LayoutBudget {
public:
    explicit LayoutBudget(std::optional<LayoutLimits> limits) : limits_(limits) {}

    /// False when the file is missing or holds anything but an object. Reading stops at the first node or
    /// particle system over the limits, with a LayoutRefusal.
    bool read(const std::string& path, rapidjson::Document& document) const;

    /// Throw LayoutRefusal when the file is larger than the limits allow. A missing file passes, for the
    /// one who reads it to report.
    void measureParticleFile(const std::string& path) const;
    void measureFont(const std::string& path) const;

    /// Counts a particle system's particles before it is made, and holds its sizes and rate to the
    /// limits. Throws LayoutRefusal.
    void takeParticles(ParticleSettings& settings);

private:
    class Counter;

    static void measure(const std::string& path, std::int64_t maxBytes, std::string_view what);

    std::optional<LayoutLimits> limits_;
    int particles_ = 0;
};

}  // namespace engine
