/*
 * Draws labels into images and measures where pixels of a given colour fall, so layout is judged
 * by what is seen as well as by size(). picture() places the label at (100, 100) in a transparent
 * image, and extentOf() turns the matching pixels back into label coordinates. White letters, a
 * red outline and a blue shadow can thus be measured separately from the same label. Other tests
 * feed in broken bytes, oversized effects and font files written on the spot.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>

#include "engine/io/Files.h"
#include "engine/render/RenderTarget.h"
#include "engine/text/Label.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/Screen.h"

namespace engine {
namespace {

using namespace colors;

// The tests that measure ink mostly draw the full block, whose straight edges make its box easy to
// predict.
constexpr const char* kFont = "fnt/Arial.ttf";
constexpr const char* kFullBlock = "\u2588";

/// Bytes on the heap, mapped blocks included.
std::size_t heldBytes() {
    // glibc gives large blocks their own mapping and counts them in hblkhd, not in uordblks. A
    // huge picture would show only in the sum.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

class Labels : public testing::Test {
protected:
    Labels() { test::useAssets(); }

    /// The label with its bottom left corner at (100, 100).
    static Image picture(Label* label, float density = 1) {
        // The margin of 100 leaves room for ink left of and below the label, which then has
        // negative coordinates. The label keeps this anchor and position afterwards.
        label->setAnchor({});
        label->setPosition({100, 100});
        return renderToImage(*label, {500, 400}, {0, 0, 0, 0}, density).value();
    }

    /// The box around the pixels of that colour, from the label's corner.
    static Rect extentOf(Color color, Label* label, float density = 1) {
        const Image image = picture(label, density);
        // With no matching pixel the box stays infinite, so comparisons with a finite place fail.
        Vec2 low{INFINITY, INFINITY};
        Vec2 high;
        for (int i = 0; i < image.width * image.height; ++i) {
            // The match is exact, so blended edge pixels are left out; hence the tolerances of the
            // callers.
            if (image.pixels[i] != color) continue;
            // Image rows run downwards and label coordinates upwards. In an image 400 high, row
            // 299 becomes y = 100, the label's bottom line.
            const Vec2 point(i % image.width, image.height - 1 - i / image.width);
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            // A pixel covers one unit, so its far edge is one further: columns 110 to 119 give x =
            // 10 and a width of 10.
            high = {std::max(high.x, point.x + 1), std::max(high.y, point.y + 1)};
        }
        return {low / density - Vec2(100, 100), Size(high.x - low.x, high.y - low.y) / density};
    }
};

TEST_F(Labels, TextLiesInItsBoxAsAlignedAtAnyDensity) {
    for (int step = 0; step < 3; ++step) {
        // One step moves both alignments: left and top, centre and centre, right and bottom. The
        // density grows from 1 to 1.6, yet the measures stay in label units.
        Label* label = Label::create(kFullBlock, kFont, 40, {300, 200}, HAlign{step}, VAlign{step});
        const Rect ink = extentOf(kWhite, label, 1 + 0.3f * step);
        EXPECT_NEAR(ink.x, (300 - ink.width) * step / 2, 2) << step;
        // The block is 48 high, and hangs a little below its line.
        EXPECT_NEAR(ink.height, 48, 2) << step;
        // y grows upwards, so the top alignment has the largest value: about 152, then 76, then 0
        // for a block 48 high.
        EXPECT_NEAR(ink.y, (200 - ink.height) * (2 - step) / 2, 4) << step;
    }
}

TEST_F(Labels, OutlineAndShadowSurroundTheLetters) {
    Label* label = Label::create(kFullBlock, kFont, 40);
    const Size plain = label->size();
    label->setOutline(kRed, 4);
    label->setShadow(kBlue, {10, -10});
    // The outline adds 4 on both sides. The shadow is set already and adds nothing to the size.
    EXPECT_NEAR(label->size().width, plain.width + 8, 0.01f);

    const Rect letter = extentOf(kWhite, label);
    const Rect outline = extentOf(kRed, label);
    const Rect shadow = extentOf(kBlue, label);
    EXPECT_NEAR(outline.x, letter.x - 4, 1);
    EXPECT_NEAR(outline.maxY(), letter.maxY() + 4, 1);
    // The shadow is cast by the outlined letter, so its offset counts from the outline's edge.
    EXPECT_NEAR(shadow.maxX(), outline.maxX() + 10, 1);
    EXPECT_NEAR(shadow.y, outline.y - 10, 1);
}

TEST_F(Labels, TooMuchTextWrapsShrinksOrIsCut) {
    Label* label = Label::create("", kFont, 40, {100, 50});
    label->setText(std::string(kFullBlock) + " " + kFullBlock + kFullBlock + kFullBlock);
    EXPECT_EQ(label->lineCount(), 2);
    // By default the second line is drawn although it hangs below the box.
    EXPECT_LT(extentOf(kWhite, label).y, -30);
    for (Overflow overflow : {Overflow::Clamp, Overflow::Shrink}) {
        label->setOverflow(overflow);
        EXPECT_NEAR(extentOf(kWhite, label).maxY(), 50, 2);
        EXPECT_GE(extentOf(kWhite, label).y, -1);
    }
    label->setOverflow(Overflow::ResizeHeight);
    EXPECT_GT(label->size().height, 85);

    Label* line = Label::create("A nickname that goes on and on", kFont, 40);
    line->setFitWidth(300);
    EXPECT_EQ(line->lineCount(), 1);
    // Between 280 and 300: the line must fit, but must not shrink much more than it needs to.
    EXPECT_NEAR(line->size().width, 290, 10);
}

TEST_F(Labels, AnyBytesAreSafeAndEmojiKeepTheirColours) {
    using namespace std::string_literals;
    // The inputs are bytes that form no character, a null byte in the middle, lines without
    // letters and one very wide line. The s suffix keeps what follows the null byte.
    for (const std::string& text : {"\xff\xfe\xe2\x96"s, "a\0b"s, "\n\n"s, std::string(3000, 'W')}) {
        Label* label = Label::create(text, kFont, 40);
        picture(label);
        // An index past the end must give a caret within the label.
        EXPECT_LE(label->caretX(text.size() + 9), label->size().width + 0.01f);
    }
    // A glyph filled with the white text colour has too much blue to count, so only a coloured
    // emoji passes.
    const auto isYellow = [](Color pixel) { return pixel.r > 200 && pixel.b < 100; };
    EXPECT_GT(std::ranges::count_if(picture(Label::create("\U0001F603", "", 64)).pixels, isYellow), 1000);
}

TEST_F(Labels, AnAtlasIsReadRowByRowAndUnknownCharactersAreLeftOut) {
    Image cells = Image::filled(20, 20, kRed);
    // The image holds two by two cells. Pixels from 200 on are the lower ten rows, so '0' and '1'
    // are red, '2' is green and '3' is blue.
    for (int i = 200; i < 400; ++i) cells.pixels[i] = i % 20 < 10 ? kGreen : kBlue;
    const std::string path = files().writableDirectory() + "digits.png";
    ASSERT_TRUE(cells.savePng(path));

    Label* label = Label::createAtlas("3\u00e9x20", path, {10, 10}, '0');
    EXPECT_EQ(label->size(), Size(30, 10));
    EXPECT_EQ(extentOf(kBlue, label), Rect(0, 0, 10, 10));
    EXPECT_EQ(extentOf(kGreen, label), Rect(10, 0, 10, 10));
    // The index counts bytes: é takes two, so 5 is the place before '0', after the two drawn cells
    // of '3' and '2'. Counted in characters it would be the end, 30.
    EXPECT_EQ(label->caretX(5), 20);
}

TEST_F(Labels, NoOutlineOrShadowMakesALargerPictureThanTheGameNeeds) {
    // The game's largest label with its picture is well under 2 MB.
    constexpr std::size_t kMostBytes = 8 << 20;
    struct Case {
        const char* label;
        float outline;
        Vec2 shadow;
    };
    const Case cases[] = {
        {"a vast shadow", 0, {100'000, 100'000}},
        {"a vast outline", 100'000, {}},
    };
    // The first picture sets up the drawing.
    picture(Label::create("W", kFont, 30));
    for (const auto& [name, outline, shadow] : cases) {
        const Ptr<Label> label = Label::create("W", kFont, 30);
        if (outline > 0) label->setOutline(kRed, outline);
        if (shadow != Vec2()) label->setShadow(kBlue, shadow);
        const std::size_t before = heldBytes();
        // The returned image is freed at once, so the difference shows what stays held after
        // drawing.
        picture(label);
        EXPECT_LT(heldBytes() - before, kMostBytes) << name;
    }
}

TEST_F(Labels, ABitmapFontsPictureLiesBesideIt) {
    // Only a plain name beside the font file may be used; a path upwards or an absolute one makes
    // the font fail to load.
    const std::string folder = files().writableDirectory() + "fonts/";
    ASSERT_TRUE(files().createDirectory(folder));
    const std::string picture = test::pictureFile(test::PictureFile::Png, 8, 8);
    ASSERT_TRUE(files().write(folder + "g.png", picture));
    // The same picture also lies outside the font's folder, so the last two names are refused for
    // where they point and not because a file is missing.
    ASSERT_TRUE(files().write(files().writableDirectory() + "g.png", picture));
    const std::string names[] = {"g.png", "../g.png", files().writableDirectory() + "g.png"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string path = fmt::format("{}f{}.fnt", folder, i);
        ASSERT_TRUE(files().write(
            path,
            fmt::format(
                R"({{"texture": "{}", "lineHeight": 8, "glyphs": {{"A": {{"rect": [0, 0, 8, 8], "advance": 8}}}}}})",
                names[i])));
        // A label without its font falls back to the system's, in which an "A" is wider.
        EXPECT_EQ(Label::createBitmap("A", path)->size().width == 8, i == 0) << names[i];
    }
}

}  // namespace
}  // namespace engine
