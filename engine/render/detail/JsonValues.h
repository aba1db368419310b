#pragma once

#include <rapidjson/document.h>

#include <array>
#include <optional>
#include <string>

namespace engine::json {

/// False when the file is missing or holds anything but an object.
bool readObject(const std::string& path, rapidjson::Document& document);

/// Null when `object` is no object or lacks the key.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
float number(const rapidjson::Value& object, const char* key, float fallback);
bool flag(const rapidjson::Value& object, const char* key, bool fallback);
std::string text(const rapidjson::Value& object, const char* key);

/// A member that is a list of exactly `Count` numbers.
template <std::size_t Count>
std::optional<std::array<float, Count>> numbers(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* list = member(object, key);
    if (!list || !list->IsArray() || list->Size() != Count) return std::nullopt;
    std::array<float, Count> values{};
    for (rapidjson::SizeType i = 0; i < Count; ++i) {
        if (!(*list)[i].IsNumber()) return std::nullopt;
        values[i] = (*list)[i].GetFloat();
    }
    return values;
}

/// The path of the file `name` in the directory of `path`.
std::string pathBeside(const std::string& path, const std::string& name);

}  // namespace engine::json
