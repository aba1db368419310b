/*
 * Checks helpers for text, picture file names, timed animations, sprite frames, list views and
 * screen captures. The text tests call plain functions on tables of input and expected output. The
 * tests on the fixture put nodes on its screen and then advance the scene by ticks or seconds
 * before they look at the outcome. Frame names and the game rule live in shared state, so they are
 * set before the calls that depend on them.
 */
#include <climits>
#include <set>

#include "Classes/platform/Countries.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/Global.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/UiUtils.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ListView.h"
#include "tests/support/RunningScene.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

using UiUtilsTest = UiTest;

TEST(TextUtilities, GroupsDigitsByThousands) {
    // INT_MIN has no positive counterpart in an int, so a conversion that simply negated its
    // argument would overflow on the last case.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {-999, "-999"}, {1000, "1,000"}, {INT_MIN, "-2,147,483,648"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(UiUtils::iToStrWithComma(value), text);
}

TEST(TextUtilities, ClipsToADisplayWidthAtWholeCharacters) {
    // The expected texts count a Cyrillic letter or an emoji as two columns: with width 5, two
    // letters take 4 and a third would reach 6. The dots come on top of the width. The last two
    // rows are malformed UTF-8 and must come back unchanged.
    const std::tuple<const char*, int, const char*> cases[] = {{"abcdef", 4, "abcd..."},
                                                               {"abcd", 4, "abcd"},
                                                               {"жжж", 5, "жж..."},
                                                               {"a", 0, "..."},
                                                               {"", 0, ""},
                                                               {"🎱🎱x", 4, "🎱🎱..."},
                                                               {"a\xF0", 3, "a\xF0"},
                                                               {"\xFF\xFF", 0, "\xFF\xFF"}};
    for (const auto& [text, width, clipped] : cases) EXPECT_EQ(Tool::subStringUtf8(text, width), clipped);
}

TEST(TextUtilities, LevelsReplacementsAndTheOwnGenerator) {
    for (const auto& [experience, level] : {std::pair{-5, 1}, {9, 1}, {10, 2}, {99, 2}, {1000, 4}}) {
        EXPECT_EQ(Tool::exp2Level(experience), level);
    }
    std::string text = "aaa";
    // The inserted text contains the searched one, so a replacement that rescanned its own output
    // would never end. The string is changed in place, which is why the next call starts from six
    // letters.
    EXPECT_EQ(replace_all_distinct(text, "a", "aa"), "aaaaaa");
    EXPECT_EQ(replace_all_distinct(text, "", "b"), "aaaaaa");
    // Drawn before any seeding here, so it needs a generator that nothing else in the process has
    // used yet.
    EXPECT_EQ(my_rand(), 41);
    Tool::MySrand(1);
    EXPECT_EQ(Tool::MyRand(10, 19), 11);
}

TEST(TextUtilities, EveryAddressGetsAPlainPictureFileNameOfItsOwn) {
    const std::string tail(300, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {Avatar::getImageFileNameFromUrl("http://a.b/../faces/Cat.PNG"), ".png"},
        {Avatar::getImageFileNameFromUrl("http://a/pic?id=7 é/.."), ".jpg"},
        {Avatar::getImageFileNameFromUrl("http://a/a/b.png"), ".png"},
        {Avatar::getImageFileNameFromUrl("http://a/a_b.png"), ".png"},
        {Avatar::getImageFileNameFromUrl("http://a/" + tail), ".jpg"},
        {Avatar::getImageFileNameFromUrl("http://b/" + tail), ".jpg"},
        {UiUtils::getImageFileNameFromUrl("http://a/b.gif"), ".png"},
    };
    std::set<std::string> names;
    for (const auto& [name, extension] : cases) {
        EXPECT_EQ(name.size(), 32 + extension.size()) << name;
        EXPECT_TRUE(name.ends_with(extension)) << name;
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u) << name;
        names.insert(name);
    }
    // Equal names would collapse in the set. The rows with a/a/b.png and a/a_b.png would do so if
    // slashes merely became underscores, and the two long ones if only the tail counted.
    EXPECT_EQ(names.size(), std::size(cases));
    EXPECT_EQ(Avatar::getImageFileNameFromUrl("http://a/a/b.png"), std::get<0>(cases[2]));
}

TEST_F(UiUtilsTest, ASteppedAnimationLandsExactlyAndIsReplacedByItsNamesake) {
    std::vector<float> values;
    int ends = 0;
    const auto start = [&](Node* node, float seconds) {
        UiUtils::runCustomAction(
            node, "force", [&](float value) { values.push_back(value); }, [&] { ++ends; }, 0, 100, seconds,
            0.016f);
    };
    start(screen, 0.24f);
    runTicks(5);
    values.clear();
    start(screen, 0.24f);
    runSeconds(1);
    // In floats 0.24 / 0.016 falls just short of 15, which fits the 14 steps expected of one run.
    // Had the first run survived the second start, its values would be mixed in here and the end
    // callback would count 2.
    ASSERT_EQ(values.size(), 14u);
    EXPECT_FLOAT_EQ(values.front(), 100.0f / 14);
    EXPECT_EQ(values.back(), 100);
    EXPECT_EQ(ends, 1);

    values.clear();
    start(addNew(screen), 0);
    start(screen, 1);
    UiUtils::stopCustomAction(screen, "force");
    runSeconds(2);
    // The single value comes from the zero-second run on the other node; the run stopped before
    // the first tick adds none.
    EXPECT_EQ(values, std::vector{100.0f});
}

TEST_F(UiUtilsTest, AnAnimationRunsFromItsFirstFrameToTheFirstGap) {
    SpriteFrame* own = frames().get("kelto_btn_help0.png");
    for (const char* name : {"lamp2.png", "lamp3.png", "lamp5.png"}) {
        frames().add(name, make<SpriteFrame>(own->texture()));
    }
    EXPECT_EQ(UiUtils::getOrCreateAnimation("none", "nothing%d.png", 0, 3, 1).duration(), 0);

    Sprite* sprite = Sprite::create(own);
    screen->addChild(sprite);
    sprite->run(UiUtils::getOrCreateAnimation("lamp", "lamp%d.png", 0, 2, 1));
    // Lamp 4 is missing, so only 2 and 3 play and 5 is never reached. The run lasts one second: at
    // 0.9 the second frame is up, and at 1.1 the sprite has its own frame back.
    runSeconds(0.9f);
    EXPECT_EQ(sprite->frame(), frames().find("lamp3.png"));
    runSeconds(0.2f);
    EXPECT_EQ(sprite->frame(), own);
}

TEST_F(UiUtilsTest, FindsFlagsAndBalls) {
    const auto flag = [](int id) { return UiUtils::getSpriteFrameFromCountryId(id)->rect(); };
    EXPECT_EQ(flag(0), Rect(14, 1694, 92, 92));
    EXPECT_EQ(flag(18), Rect(134, 1574, 92, 92));
    EXPECT_EQ(flag(-1), flag(kDefaultCountryId));
    EXPECT_EQ(flag(255), flag(kDefaultCountryId));

    // The texture lookup takes no rule as an argument, so the rule has to be in place first.
    Global::setGameRule(GameRule::Snooker);
    EXPECT_EQ(UiUtils::getBallTextureName(5), "local/ball/kelto_ball_snk_05.png");
    EXPECT_EQ(UiUtils::getBallTextureName(12), "local/ball/kelto_ball_pool_012.png");
}

TEST_F(UiUtilsTest, ReportsTheItemsInViewWithAMargin) {
    auto* list = addNew<ListView>(screen);
    list->setSize({100, 500});
    for (int i = 0; i < 100; ++i) {
        Node* item = Node::create();
        item->setSize({100, 100});
        list->addItem(item);
    }
    std::pair<int, int> range;
    UiUtils::getVisibleItemsOnListViewScroll(list, [&](int first, int last) { range = {first, last}; });
    runTicks();
    EXPECT_EQ(range, std::pair(0, 6));
    list->scrollToPercent(50, 0, false);
    // The content is 10000 high and the view 500, so half of the remaining 9500 scrolls to 4750.
    // Items 47 to 52 are then in view, and one more on either side gives 46 and 53. No tick is
    // run, so the report must arrive during the scroll call.
    EXPECT_EQ(range, std::pair(46, 53));
    list->jumpToEnd();
    EXPECT_EQ(range.second, 99);
}

TEST_F(UiUtilsTest, CapturesToTheNextFreeFile) {
    // The two sizes tell the captures apart: a width of 32 in the second file shows that the first
    // was not written over. The numbering assumes a folder without earlier captures.
    for (const float side : {16.0f, 32.0f}) {
        UiUtils::capture(screen, {side, side});
        runTicks(3);
    }
    const auto second = Image::load(files().writableDirectory() + "test002.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->width, 32);
}

}  // namespace
