#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <string>
#include <string_view>

/// Reads members of parsed JSON leniently: every kind of value converts, and a missing member is logged
/// and gives "" or 0. A value that is not an object has no members.
class JsonReader {
public:
    static bool isMemberExisted(const rapidjson::Value& object, std::string_view name);

    /// A number gives its integer part; the other kinds "True", "False", "Null", "Object" and "Array".
    static std::string getStringFromRapidjson(const rapidjson::Value& object, std::string_view name);
    /// A string gives its leading number and true gives 1. A number out of range stops at the range's end.
    static int getIntegerFromRapidjson(const rapidjson::Value& object, std::string_view name);
    static double getFloatFromRapidjson(const rapidjson::Value& object, std::string_view name);

    /// False, and no call, when the value is not an array.
    static bool visitRapidjsonArray(const rapidjson::Value& array,
                                    const std::function<void(const rapidjson::Value&)>& visit);
};
