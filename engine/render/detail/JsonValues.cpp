/*
 * Reads JSON leniently: a missing key or a value of the wrong type gives the fallback, null or
 * empty text instead of an error. The typed readers all go through member().
 */
#include "engine/render/detail/JsonValues.h"

#include "engine/io/Files.h"

namespace engine::json {

bool readObject(const std::string& path, rapidjson::Document& document) {
    const std::optional<std::string> content = files().read(path);
    if (!content) return false;
    // The iterative parser keeps deep nesting off the call stack. An empty file counts as a parse
    // error.
    document.Parse<rapidjson::kParseIterativeFlag>(content->data(), content->size());
    return !document.HasParseError() && document.IsObject();
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
    // FindMember() may only be called on an object.
    if (!object.IsObject()) return nullptr;
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() ? &found->value : nullptr;
}

float number(const rapidjson::Value& object, const char* key, float fallback) {
    const rapidjson::Value* value = member(object, key);
    // Integers are accepted too, but a quoted "3" gives the fallback.
    return value && value->IsNumber() ? value->GetFloat() : fallback;
}

bool flag(const rapidjson::Value& object, const char* key, bool fallback) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsBool() ? value->GetBool() : fallback;
}

std::string text(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = member(object, key);
    return value && value->IsString() ? value->GetString() : "";
}

std::string pathBeside(const std::string& path, const std::string& name) {
    // "ui/a.json" and "b.png" give "ui/b.png". Without a slash, npos + 1 wraps to 0 and the name
    // stands alone.
    return path.substr(0, path.find_last_of('/') + 1) + name;
}

}  // namespace engine::json
