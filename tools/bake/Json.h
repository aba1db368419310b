#pragma once

#include <rapidjson/document.h>

#include <string>

namespace bake {

/// Reads JSON that may have comments and trailing commas. Errors name the line.
rapidjson::Document parseJson(const std::string& text);

std::string writeJson(const rapidjson::Value& value);

/// `text` as a JSON string.
std::string quoteJson(const std::string& text);

}  // namespace bake
