#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Graphemes.h"

namespace engine {
namespace {

TEST(Graphemes, ACharacterAsTheReaderSeesItIsNeverCut) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";  // 25 bytes
    const struct {
        std::string text;
        std::vector<std::size_t> starts;
    } cases[] = {
        {"", {0}},
        {"ab/", {0, 1, 2, 3}},
        {"Zo\u00EB", {0, 1, 2, 4}},
        {"Zoe\u0308!", {0, 1, 2, 5, 6}},       // an e and its diaeresis
        {family + family, {0, 25, 50}},        // a man, a woman, a girl and a boy, joined
        {"\U0001F1EF\U0001F1F5/", {0, 8, 9}},  // a flag is two letters
        {"\U0001F44B\U0001F3FD", {0, 8}},      // a hand and its skin tone
        {"\u65E5\u672C", {0, 3, 6}},
        {"a\xFF\xC3", {0, 1, 2, 3}},  // bytes of no character stand alone
        {std::string("a\0b", 3), {0, 1, 2, 3}},
    };
    for (const auto& [text, starts] : cases) EXPECT_EQ(graphemeStarts(text), starts) << text;
}

}  // namespace
}  // namespace engine
