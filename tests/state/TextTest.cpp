/*
 * Pins down the exact results of the text helpers: JSON written and read back, language strings,
 * and text or region numbers packed into integers. Much of it concerns odd input, such as repeated
 * or missing members, numbers out of range and unknown languages. Expected values are spelled out,
 * so a change of format shows up here first.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <climits>

#include "Classes/state/JsonCreator.h"
#include "Classes/state/JsonReader.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/MiscUtils.h"
#include "engine/core/Log.h"

TEST(JsonCreator, WritesMembersInOrderAndFollowsEveryChange) {
    JsonCreator json;
    EXPECT_EQ(json.output(), "{}");
    // An empty name is dropped, while a repeated one is kept twice. The later removal of "n" must
    // therefore take out both members.
    json.addString("s", "a/b").addIntegerString("n", 5).addString("", "lost").addInteger("n", -3);
    EXPECT_EQ(json.output(), R"({"s":"a\/b","n":"5","n":-3})");
    json.removeItem("n");
    json.addObject("o", JsonCreator().addFloatString("f", 0.5f).addBooleanArray("b", {true, false}));
    EXPECT_EQ(json.output(), R"({"s":"a\/b","o":{"f":"0.500000","b":[true,false]}})");
    json.clear();
    EXPECT_EQ(json.output(), "{}");
}

TEST(JsonCreator, EveryByteSurvivesARealParser) {
    std::string text = "é🎱";
    // This includes zero, the quote, the backslash and the control characters. The parser gets a C
    // string, so a zero byte left unescaped would end the document early.
    for (int byte = 0; byte < 128; ++byte) text += static_cast<char>(byte);
    rapidjson::Document parsed;
    ASSERT_FALSE(parsed.Parse(JsonCreator().addString(text, text).output().c_str()).HasParseError());
    EXPECT_EQ(JsonReader::getStringFromRapidjson(parsed, text), text);
}

TEST(JsonReader, ConvertsEveryKindOfValue) {
    // The columns are the JSON value and its reading as text, integer and double. Integers are
    // clamped, as 5000000000 becomes INT_MAX, but its text keeps all digits. Fractions lose theirs
    // in text, so 2.75 reads as "2".
    const std::tuple<std::string, const char*, int, double> cases[] = {
        {R"("42.5kg")", "42.5kg", 42, 42.5},
        {R"("none")", "none", 0, 0},
        {"-7", "-7", -7, -7},
        {"2.75", "2", 2, 2.75},
        {"5000000000", "5000000000", INT_MAX, 5e9},
        {"-1e30", "-2147483648", INT_MIN, -1e30},
        {"true", "True", 1, 1},
        {"false", "False", 0, 0},
        {"null", "Null", 0, 0},
        {"{}", "Object", 0, 0},
        {"[1]", "Array", 0, 0},
    };
    for (const auto& [value, text, integer, number] : cases) {
        rapidjson::Document object;
        // The name occurs twice, and the first member must win.
        object.Parse((R"({"v":)" + value + R"(,"v":"second"})").c_str());
        EXPECT_EQ(JsonReader::getStringFromRapidjson(object, "v"), text);
        EXPECT_EQ(JsonReader::getIntegerFromRapidjson(object, "v"), integer) << value;
        EXPECT_DOUBLE_EQ(JsonReader::getFloatFromRapidjson(object, "v"), number) << value;
    }
}

TEST(JsonReader, OnlyAnObjectHasMembersAndOnlyAnArrayElements) {
    for (const std::string json : {R"({"V":1})", "[1,2]", "3", R"("v")", "null"}) {
        rapidjson::Document value;
        value.Parse(json.c_str());
        std::string log;
        engine::watchLog([&](std::string_view line) { log += line; });
        EXPECT_EQ(JsonReader::getStringFromRapidjson(value, "v"), "");
        // Replaces the watcher before the string it refers to goes out of scope, and keeps lines
        // logged by the array visit out of the comparison.
        engine::watchLog({});
        EXPECT_EQ(log, R"(Warning! Json["v"] is not existed.)");

        int visits = 0;
        EXPECT_EQ(JsonReader::visitRapidjsonArray(value, [&](const auto&) { ++visits; }), json == "[1,2]");
        EXPECT_EQ(visits, json == "[1,2]" ? 2 : 0);
    }
}

TEST(LanguageUtils, FallsBackToEnglishAndThenToNothing) {
    EXPECT_EQ(LanguageUtils::getRcList().at("en").size(), 181u);
    // Held as a reference across both language switches and read at the end, so switching must
    // neither move nor rewrite this string.
    const std::string& text = LanguageUtils::getRcString("strLoginFailed");
    LanguageUtils::switchToLanguage("fr");
    LanguageUtils::switchToLanguageByName("Klingon");
    EXPECT_EQ(LanguageUtils::getRcString("strUnheardOf"), "");
    EXPECT_EQ(LanguageUtils::getRcString("kelto_win_win"), "kelto_win_win.png");
    EXPECT_EQ(text, "Failed to login.");
}

TEST(MiscUtils, HidesAnyAsciiTextAndPacksRegions) {
    std::string text = "\n";
    for (char character = ' '; character <= '~'; ++character) text += character;
    // Neither the accented letter, which lies outside ASCII, nor the index 128 added next may
    // leave a trace in the decoded text.
    std::vector<std::uint32_t> indices = MiscUtils::createIndexList(text + "é");
    indices.push_back(128);
    EXPECT_EQ(MiscUtils::getString(indices), text);

    // Just the low bytes count: 511 is 0x1FF and gives FF, 258 is 0x102 and gives 02, which goes
    // into the high byte.
    EXPECT_EQ(MiscUtils::convertLocalRegionsDataToNet(511, 258), 0x02FF);
    int first = 0;
    int second = 0;
    // 74565 is 0x12345. The lowest byte, 0x45, comes out as 69 and the next, 0x23, as 35, while
    // the 1 above them is ignored.
    EXPECT_EQ(MiscUtils::convertNetRegionsDataToLocal(74565, first, second), 35);
    EXPECT_EQ(first, 69);
}
