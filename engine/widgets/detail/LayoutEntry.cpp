/*
 * Reads a layout's JSON values with their types checked. An accessor without a key converts the
 * entry itself and throws a LayoutError through require() when the shape is wrong. Those with a
 * key look up a member first and fall back only when it is absent; a member of the wrong type
 * still throws. Entries refer to values inside the document, so it has to outlive them.
 */
#include "engine/widgets/detail/LayoutEntry.h"

#include <algorithm>

#include "engine/core/ParseNumber.h"

namespace engine {
namespace {

/// Keeps every number of a layout well inside what an int holds.
constexpr float kLargestNumber = 1e6f;

}  // namespace

std::optional<LayoutEntry> LayoutEntry::find(const char* key) const {
    require(value_->IsObject(), "an object");
    const rapidjson::Value* member = json::member(*value_, key);
    return member ? std::optional(LayoutEntry(*member, *file_)) : std::nullopt;
}

std::vector<LayoutEntry> LayoutEntry::list() const {
    return list(0);
}

std::vector<LayoutEntry> LayoutEntry::list(std::size_t least) const {
    // Size() may only be asked of an array, so the type is tested first.
    require(value_->IsArray() && value_->Size() >= least, least > 0 ? "a longer list" : "a list");
    std::vector<LayoutEntry> entries;
    for (const auto& value : value_->GetArray()) entries.emplace_back(value, *file_);
    return entries;
}

float LayoutEntry::number() const {
    require(isNumber(), "a number");
    // Clamped as a double, before the cast: 1e300 does not fit a float, but becomes 1000000 here.
    return static_cast<float>(std::clamp<double>(value_->GetDouble(), -kLargestNumber, kLargestNumber));
}

bool LayoutEntry::flag() const {
    require(value_->IsBool(), "true or false");
    return value_->GetBool();
}

std::string LayoutEntry::text() const {
    require(isText(), "a text");
    return value_->GetString();
}

Vec2 LayoutEntry::point() const {
    // A lone number serves for both axes, so 2 reads as (2, 2). In a list, values after the second
    // are ignored.
    if (isNumber()) return {number(), number()};
    const auto pair = list(2);
    return {pair[0].number(), pair[1].number()};
}

Size LayoutEntry::size() const {
    const Vec2 corner = point();
    return {corner.x, corner.y};
}

Color LayoutEntry::color() const {
    std::string hex = text();
    // Six digits mean opaque: "#336699" becomes "#336699ff", which splits into 0x33, 0x66, 0x99
    // and 0xff.
    if (hex.size() == 7) hex += "ff";
    const bool shaped = hex.size() == 9 && hex[0] == '#';
    const auto rgba = shaped ? parseNumber<std::uint32_t>(hex.substr(1), 16) : std::nullopt;
    // Throws before the lambda below can read an empty optional.
    require(rgba.has_value(), "a colour");
    const auto byte = [rgba](int shift) { return static_cast<std::uint8_t>(*rgba >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

std::string LayoutEntry::path() const {
    const std::string name = text();
    // Layouts can be downloaded, and have no business outside their folder and the assets.
    require(!name.starts_with('/') && name.find("..") == std::string::npos, "a path among the assets");
    // "./hero.png" is looked for beside the layout's own file; other names pass as they are.
    return name.starts_with("./") ? json::pathBeside(*file_, name.substr(2)) : name;
}

LayoutEntry::Image LayoutEntry::image() const {
    // Judged by the text as written, not the resolved path: "hero.png" is a frame, "./hero.png" a
    // file.
    return {path(), text().find('/') == std::string::npos ? ImageSource::Frame : ImageSource::File};
}

float LayoutEntry::number(const char* key, float fallback) const {
    const auto entry = find(key);
    return entry ? entry->number() : fallback;
}

bool LayoutEntry::flag(const char* key, bool fallback) const {
    const auto entry = find(key);
    return entry ? entry->flag() : fallback;
}

std::string LayoutEntry::text(const char* key) const {
    const auto entry = find(key);
    return entry ? entry->text() : "";
}

std::string LayoutEntry::path(const char* key) const {
    const auto entry = find(key);
    return entry ? entry->path() : "";
}

LayoutEntry::Image LayoutEntry::image(const char* key) const {
    const auto entry = find(key);
    // Without the member the result is a default Image, so callers need no lookup of their own.
    return entry ? entry->image() : Image{};
}

void LayoutEntry::require(bool holds, const char* expected) const {
    if (!holds) throw LayoutError(std::string("expected ") + expected);
}

}  // namespace engine
