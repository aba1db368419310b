/*
 * Wraps RapidJSON so that parse failures become an Error with a line number, and turns values back
 * into compact text. Only an object is accepted at the top level.
 */
#include "tools/bake/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "tools/bake/Files.h"

namespace bake {

rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str());
    if (document.HasParseError()) {
        const auto line =
            1 + std::ranges::count(std::string_view(text).substr(0, document.GetErrorOffset()), '\n');
        throw Error("line " + std::to_string(line) + ": " +
                    rapidjson::GetParseError_En(document.GetParseError()));
    }
    if (!document.IsObject()) throw Error("expected one JSON object");
    return document;
}

std::string writeJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

std::string quoteJson(const std::string& text) {
    // StringRef borrows the characters instead of copying them, which is enough because the text
    // outlives this call.
    return writeJson(rapidjson::Value(rapidjson::StringRef(text.c_str())));
}

}  // namespace bake
