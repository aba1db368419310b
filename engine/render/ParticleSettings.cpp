/*
 * Builds particle settings from a JSON file or, for the explosion, from constants. `load` starts
 * from the defaults of the struct and offers each as the fallback for its key, so a file need only
 * name what differs. Varied numbers are read through a table, points and colours through overloads
 * of `read`, and the texture's name is resolved against the folder of the settings.
 */
#include "engine/render/ParticleSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/detail/JsonValues.h"

namespace engine {
namespace {

using Settings = ParticleSettings;

// `load` walks this table, so a varied number that is missing here is never read from a file.
constexpr std::pair<const char*, Varied<float> Settings::*> kVariedNumbers[] = {
    {"life", &Settings::life},
    {"radius", &Settings::radius},
    {"angle", &Settings::angle},
    {"speed", &Settings::speed},
    {"radialAcceleration", &Settings::radialAcceleration},
    {"tangentialAcceleration", &Settings::tangentialAcceleration},
    {"startSize", &Settings::startSize},
    {"endSize", &Settings::endSize},
    {"startSpin", &Settings::startSpin},
    {"endSpin", &Settings::endSpin},
};

// A pair such as [0.6, 0.2] gives base and variance; a single 4 gives base 4 and variance 0.
// Without either the default base stays, with variance 0.
void read(const rapidjson::Value& object, const char* key, Varied<float>& value) {
    const auto pair = json::numbers<2>(object, key);
    value =
        pair ? Varied<float>{(*pair)[0], (*pair)[1]} : Varied<float>{json::number(object, key, value.base)};
}

void read(const rapidjson::Value& object, const char* key, Vec2& value) {
    if (const auto pair = json::numbers<2>(object, key)) value = {(*pair)[0], (*pair)[1]};
}

void read(const rapidjson::Value& object, const char* key, ColorF& value) {
    if (const auto rgba = json::numbers<4>(object, key))
        value = {(*rgba)[0], (*rgba)[1], (*rgba)[2], (*rgba)[3]};
}

/// Like a layout's pictures, it stays among the assets: the settings may come with downloaded art.
std::string texturePath(const std::string& settingsPath, const std::string& name) {
    // An empty result selects the soft dot. Two dots in a row anywhere count, so "a..b.png" is
    // refused as well.
    if (name.starts_with('/') || name.find("..") != std::string::npos) return {};
    const std::string beside = json::pathBeside(settingsPath, name);
    // The file beside the settings wins over one of the same name among the assets. An empty name
    // stays empty and is not looked up.
    return !name.empty() && files().exists(beside) ? beside : name;
}

}  // namespace

std::optional<ParticleSettings> ParticleSettings::load(const std::string& path) {
    rapidjson::Document object;
    if (!json::readObject(path, object)) {
        reportMissing("particles", path);
        return std::nullopt;
    }
    Settings settings;
    settings.texture = texturePath(path, json::text(object, "texture"));
    settings.additive = json::flag(object, "additive", settings.additive);
    settings.free = json::flag(object, "free", settings.free);
    const float count = json::number(object, "count", static_cast<float>(settings.count));
    // Clamping comes before the cast because a huge float does not fit an int: 1e12 becomes 2000,
    // and 12.7 becomes 12.
    settings.count = static_cast<int>(std::clamp<float>(count, 0, kMaxCount));
    settings.rate = json::number(object, "rate", settings.rate);
    settings.duration = json::number(object, "duration", settings.duration);
    for (const auto& [key, member] : kVariedNumbers) read(object, key, settings.*member);
    read(object, "spread", settings.spread);
    read(object, "gravity", settings.gravity);
    // Base and variance have keys of their own, so a file may give one and keep the default of the
    // other.
    read(object, "startColor", settings.startColor.base);
    read(object, "startColorVariance", settings.startColor.variance);
    read(object, "endColor", settings.endColor.base);
    read(object, "endColorVariance", settings.endColor.variance);
    return settings;
}

// The rate is set so that the whole count is due within the burst: 30 particles in 0.1 seconds
// make 300 a second. Lives run from 1.4 to 3 seconds, longer than the burst, so none dies while
// others are still appearing. An angle of 90 with variance 180 covers the full circle.
ParticleSettings ParticleSettings::explosion(int count) {
    constexpr float kBurstSeconds = 0.1f;
    return {.count = count,
            .rate = static_cast<float>(count) / kBurstSeconds,
            .duration = kBurstSeconds,
            .life = {2.2f, 0.8f},
            .angle = {90, 180},
            .speed = {80, 40},
            .startSize = {20, 8},
            .endSpin = {0, 540},
            .startColor = {{0.85f, 0.7f, 0.5f, 1}, {0.4f, 0.4f, 0.5f, 0}},
            .endColor = {{0.8f, 0.7f, 0.6f, 0}, {0.3f, 0.3f, 0.4f, 0}}};
}

}  // namespace engine
