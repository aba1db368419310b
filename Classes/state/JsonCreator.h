#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Writes one JSON object, member by member, without white space.
///
/// Members keep their order, a key may occur twice, and a member with an empty key is not added.
class JsonCreator {
public:
    JsonCreator& addString(std::string_view key, std::string_view value);
    /// These three write the value in quotes.
    JsonCreator& addIntegerString(std::string_view key, int value);
    JsonCreator& addFloatString(std::string_view key, float value);
    JsonCreator& addBooleanString(std::string_view key, bool value);

    JsonCreator& addInteger(std::string_view key, int value);
    JsonCreator& addFloat(std::string_view key, float value);
    JsonCreator& addBoolean(std::string_view key, bool value);
    /// Takes the other writer's text as it is now.
    JsonCreator& addObject(std::string_view key, const JsonCreator& value);
    JsonCreator& addStringArray(std::string_view key, const std::vector<std::string>& values);
    JsonCreator& addIntegerArray(std::string_view key, const std::vector<int>& values);
    JsonCreator& addFloatArray(std::string_view key, const std::vector<float>& values);
    JsonCreator& addBooleanArray(std::string_view key, const std::vector<bool>& values);

    /// Removes every member with that key.
    void removeItem(std::string_view key);
    void clear();

    std::string output() const;

    /// The text as a JSON string, quotes included.
    static std::string escape(std::string_view text);
    static std::string createArray(const std::vector<std::string>& encodedValues);
    static std::string itos(int value);
    /// With six decimals.
    static std::string ftos(float value);

private:
    JsonCreator& add(std::string_view key, std::string encodedValue);
    void createStr() const;

    std::vector<std::pair<std::string, std::string>> members_;  ///< Both halves already encoded.
    mutable std::string text_;
    mutable bool dirty_ = true;
};
