#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

using namespace std::literals;

TEST(Utf8, KeepsEveryWellFormedCharacterAndDropsEveryOtherByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain \x7F", "plain \x7F"},
        {"\0"s, "\0"s},
        // The first and last characters of each length.
        {"\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
        {"\xE0\xA0\x80\xEF\xBF\xBF", "\xE0\xA0\x80\xEF\xBF\xBF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        // Around the surrogates.
        {"\xED\x9F\xBF\xEE\x80\x80", "\xED\x9F\xBF\xEE\x80\x80"},
        {"a\xED\xA0\x80z", "az"},
        // Overlong forms, beyond U+10FFFF, bytes that never lead.
        {"a\xC0\xAF\xC1\xBFz", "az"},
        {"a\xE0\x9F\xBFz", "az"},
        {"a\xF0\x8F\xBF\xBFz", "az"},
        {"a\xF4\x90\x80\x80\xF5\x80\x80\x80z", "az"},
        {"a\x80\xBF\xFE\xFFz", "az"},
        // Cut short, at the end or before another character.
        {"a\xE2\x82", "a"},
        {"\xF0\x9F\x8E"
         "b",
         "b"},
        {"\xC3"
         "\xC3\xA9",
         "\xC3\xA9"},
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(utf8::wellFormed(text), kept) << text;
}

}  // namespace
}  // namespace engine
