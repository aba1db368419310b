/*
 * Converts members of parsed JSON to strings, ints and doubles by the kind of value found. The
 * three getters look the name up through `expectMember`, which logs a miss, while
 * `isMemberExisted` asks the silent `findMember`. Numbers on their way to an int pass through
 * `toInt`, so one place decides rounding and range. Nothing is kept between calls.
 */
#include "Classes/state/JsonReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"

using rapidjson::Value;

namespace {

std::string_view textOf(const Value& string) {
    return {string.GetString(), string.GetStringLength()};
}

const Value* findMember(const Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    // A linear search, in which the first of several members with the same name wins. The result
    // points into `object` and lives no longer than it.
    for (const auto& member : object.GetObject()) {
        if (textOf(member.name) == name) return &member.value;
    }
    return nullptr;
}

const Value* expectMember(const Value& object, std::string_view name) {
    const Value* member = findMember(object, name);
    if (!member) engine::log("Warning! Json[\"{}\"] is not existed.", name);
    return member;
}

int toInt(double number) {
    using Range = std::numeric_limits<int>;
    // NaN would pass through the clamp, and casting it or an out-of-range double to int is
    // undefined, so both are dealt with before the cast. 3e9 gives 2147483647 and -2.9 gives -2.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, Range::min(), Range::max()));
}

/// Ids may be wider than an int, and keep all their digits.
std::string integerText(const Value& number) {
    // Whole numbers are tried first, so 5000000000 keeps its digits; 5e9 is parsed as a double and
    // ends up as "2147483647".
    if (number.IsInt64()) return std::to_string(number.GetInt64());
    if (number.IsUint64()) return std::to_string(number.GetUint64());
    return std::to_string(toInt(number.GetDouble()));
}

// False, null, objects and arrays give 0. So would a string, which is why the callers handle
// strings first.
double numberOf(const Value& value) {
    if (value.IsNumber()) return value.GetDouble();
    return value.IsTrue() ? 1 : 0;
}

}  // namespace

bool JsonReader::isMemberExisted(const Value& object, std::string_view name) {
    return findMember(object, name) != nullptr;
}

std::string JsonReader::getStringFromRapidjson(const Value& object, std::string_view name) {
    const Value* member = expectMember(object, name);
    if (!member) return {};
    switch (member->GetType()) {
        case rapidjson::kStringType: return std::string(textOf(*member));
        case rapidjson::kNumberType: return integerText(*member);
        case rapidjson::kTrueType: return "True";
        case rapidjson::kFalseType: return "False";
        case rapidjson::kObjectType: return "Object";
        case rapidjson::kArrayType: return "Array";
        case rapidjson::kNullType: break;
    }
    return "Null";
}

int JsonReader::getIntegerFromRapidjson(const Value& object, std::string_view name) {
    const Value* member = expectMember(object, name);
    if (!member) return 0;
    if (!member->IsString()) return toInt(numberOf(*member));
    // Parsing stops at the first character that does not fit: "12.7" gives 12 and "abc" gives 0.
    return toInt(static_cast<double>(std::strtoll(member->GetString(), nullptr, 10)));
}

double JsonReader::getFloatFromRapidjson(const Value& object, std::string_view name) {
    const Value* member = expectMember(object, name);
    if (!member) return 0;
    return member->IsString() ? std::strtod(member->GetString(), nullptr) : numberOf(*member);
}

bool JsonReader::visitRapidjsonArray(const Value& array, const std::function<void(const Value&)>& visit) {
    if (!array.IsArray()) return false;
    for (const Value& element : array.GetArray()) visit(element);
    return true;
}
