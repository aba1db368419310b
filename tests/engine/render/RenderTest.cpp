/*
 * Draws small scenes and checks the pixels that come out, along with draw calls, log lines and
 * loaded objects. The fixture shows an empty scene, its helpers add rectangles and sprites, and
 * pixel() renders a new frame at each call. Points count from the lower left corner while the rows
 * of an Image run from the top, so a picture's first rows appear at large y. A first snapshot
 * makes the context and uploads textures, which the counting of draw calls and the leaving out of
 * covered parts depend on. Where time matters, runSeconds() or runTicks() moves the engine on
 * between checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/core/TaskPool.h"
#include "engine/io/Files.h"
#include "engine/render/Animation.h"
#include "engine/render/ColorRect.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Material.h"
#include "engine/render/Particles.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/Shapes.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widgets/Layout.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screen.h"

namespace engine {
namespace {

using namespace test;
using namespace colors;

class Render : public testing::Test {
protected:
    Render() {
        useAssets();
        scene = showScene();
    }

    // The place is relative to the parent, since its origin becomes the position of the child.
    ColorRect* addRect(Node* parent, Color color, Rect place, int zOrder = 0) {
        ColorRect* rect = ColorRect::create(color, place.size());
        rect->setPosition(place.origin());
        parent->addChild(rect, zOrder);
        return rect;
    }

    /// A sprite over (0, 0) to (100, 100).
    template <class T = Sprite>
    T* addSprite(Image image) {
        T* sprite = addNew<T>(scene);
        sprite->setTexture(make<Texture>(std::move(image)));
        // With the anchor at zero, the position is the sprite's lower left corner and not its
        // middle.
        sprite->setAnchor({});
        sprite->setSize({100, 100});
        return sprite;
    }

    static std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = files().writableDirectory() + name;
        EXPECT_TRUE(files().write(path, bytes));
        return path;
    }

    // Renders the whole scene again. A test that looks at several points of one state takes a
    // snapshot once and calls colorAt() on it.
    static Color pixel(Vec2 point) { return colorAt(snapshot(), point); }

    /// Needs the context that a snapshot has made.
    static int drawCalls() {
        Renderer renderer;
        renderer.begin(display().viewport());
        director().render(renderer);
        renderer.finish({});
        return renderer.drawCalls();
    }

    Scene* scene = nullptr;
};

/// Ten pixels square: red above, blue below.
Image redOverBlue() {
    Image image = Image::filled(10, 10, kBlue);
    // The first 50 of the 100 pixels are rows 0 to 4, the upper half.
    std::fill_n(image.pixels.begin(), 50, kRed);
    return image;
}

TEST_F(Render, OrdersBlendsAndClips) {
    Node* parent = addRect(scene, kRed, {0, 0, 100, 100});
    // At order -1 the child lies behind its own parent: of its span from 50 to 150, the part up to
    // 100 is hidden, so x = 75 is red and x = 125 green. The white square has the lowest order
    // among its siblings, and shows only because its global order is raised.
    addRect(parent, kGreen, {50, 0, 100, 100}, -1);
    addRect(scene, kWhite, {0, 50, 20, 20}, -9)->setGlobalZOrder(1);
    addRect(scene, kBlue.withAlpha(51), {0, 0, 20, 20});
    Node* window = addRect(scene, kClear, {300, 0, 50, 50});
    window->setClipping(true);
    addRect(window, kYellow, {0, 0, 200, 200});

    const Image frame = snapshot();
    EXPECT_EQ(colorAt(frame, {75, 50}), kRed);
    EXPECT_EQ(colorAt(frame, {125, 50}), kGreen);
    EXPECT_EQ(colorAt(frame, {10, 60}), kWhite);
    // An alpha of 51 is a fifth of 255: red keeps 255 * 0.8 = 204 and blue adds 255 * 0.2 = 51.
    EXPECT_EQ(colorAt(frame, {10, 10}), (Color{204, 0, 51}));
    EXPECT_EQ(colorAt(frame, {349, 49}), kYellow);
    EXPECT_EQ(colorAt(frame, {351, 49}), kBlack);
}

TEST_F(Render, SpritesStandUprightAndSlicesKeepTheirCaps) {
    Sprite* sprite = addSprite(redOverBlue());
    EXPECT_EQ(pixel({50, 80}), kRed);
    sprite->setFlippedY(true);
    EXPECT_EQ(pixel({50, 80}), kBlue);
    sprite->setFlippedY(false);
    // The middle starts at column 4 and row 7 and is 2 by 2, which leaves 7 rows for the upper cap
    // and 1 for the lower. Caps keep their size, so y = 98 falls on row 2, still red. The middle
    // rows 7 and 8 are blue and stretch from y = 1 to 93, which makes y = 80 blue, where the
    // unsliced sprite was red.
    sprite->setSlice({4, 7, 2, 2});
    EXPECT_EQ(pixel({50, 98}), kRed);
    EXPECT_EQ(pixel({50, 80}), kBlue);
}

/// Of graded colours, with a translucent border and a hole off its middle.
Image gradedPlate() {
    constexpr int kSide = 128;
    Image image = Image::filled(kSide, kSide, kClear);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The solid part has margins of 8 on the left and 24 on the right, 24 above and 8
            // below. An opaque area that was not mirrored together with its sprite would therefore
            // hide the wrong pixels. The doubled coordinates reach 254 at most and fit a byte.
            const bool solid = x >= 8 && x < 104 && y >= 24 && y < 120 && !(x == 90 && y == 40);
            const Color color{static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(2 * y), 40};
            image.pixels[y * kSide + x] = solid ? color : premultiplied(color.withAlpha(60));
        }
    }
    return image;
}

// Compares the red, green and blue of two images of the same size; a difference in alpha alone
// counts as none. The second image is walked by a bare pointer, so it must not be the smaller one.
int largestDifference(const Image& first, const Image& second) {
    int largest = 0;
    const Color* other = second.pixels.data();
    for (const Color& one : first.pixels) {
        if (one != *other) {
            largest = std::max({largest, std::abs(one.r - other->r), std::abs(one.g - other->g),
                                std::abs(one.b - other->b)});
        }
        ++other;
    }
    return largest;
}

TEST_F(Render, LeavingOutWhatIsCoveredChangesNoPixel) {
    Sprite* behind = addSprite(gradedPlate());
    behind->setSize({1280, 720});
    behind->setFlippedX(true);
    Node* frame = addRect(scene, kClear, {0, 0, 500.4f, 400.4f});
    Sprite* plate = addSprite(gradedPlate());
    // Moved under the frame, so that the frame's clipping applies to the plate later on. The
    // fractions in its position and in the frame's size put edges between pixels, where rounding
    // matters most.
    frame->addChild(plate);
    plate->setPosition({100.3f, 50.7f});
    plate->setSize({700, 600});
    snapshot();  // Uploads the textures, and only then is their opacity known.

    // The changes add up, as nothing is reset between them: the plate is still mirrored when it is
    // clipped. Only the last one brings the plate back to the front, before it makes it
    // translucent.
    const std::pair<const char*, Callback> changes[] = {
        {"plain", [] {}},
        {"mirrored", [&] { plate->setFlippedY(true); }},
        {"part of the texture",
         [&] {
             plate->setTextureRect({30, 10, 90, 100}), plate->setScale(6);
         }},
        {"clipped", [&] { frame->setClipping(true); }},
        {"sent behind", [&] { plate->setGlobalZOrder(-1); }},
        {"translucent", [&] { plate->setGlobalZOrder(0), plate->setOpacity(200); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        const Image cut = snapshot();
        // A sprite with a material covers nothing.
        for (Sprite* sprite : {behind, plate}) sprite->setProgram(programs().standard());
        // The same scene is drawn with parts left out and then in full. A difference of 2 is let
        // through for rounding along the cut edges.
        EXPECT_LE(largestDifference(cut, snapshot()), 2) << name;
        for (Sprite* sprite : {behind, plate}) sprite->setProgram(nullptr);
    }
}

TEST_F(Render, WhatAPicturesOpaqueMiddleHidesIsNotDrawn) {
    addRect(scene, kRed, {200, 200, 50, 50});
    Sprite* plate = addSprite(gradedPlate());
    plate->setSize({500, 500});
    // Needed twice over: drawCalls() wants a context, and the plate hides nothing until its
    // texture is uploaded and its opacity known.
    snapshot();
    // At 500 / 128 units a pixel the solid part spans about 31 to 406 both ways, and the red
    // square at 200 to 250 lies within it, clear of the hole near (353, 342). Only the plate is
    // drawn. Additive blending lets the square shine through, so it has to be drawn again.
    EXPECT_EQ(drawCalls(), 1);
    plate->setBlend(Blend::Additive);
    EXPECT_EQ(drawCalls(), 2);
}

TEST_F(Render, TintsAndBlendModes) {
    addRect(scene, {0, 0, 100}, {0, 0, 100, 100});
    Sprite* sprite = addSprite(Image::filled(2, 2, {200, 100, 0}));
    sprite->setOpacity(51);
    // An opacity of 51 is a fifth: 200 and 100 give 40 and 20, and the background keeps 100 * 0.8
    // = 80 of its blue. Additive blending leaves the background whole, hence 100 below.
    EXPECT_EQ(pixel({50, 50}), (Color{40, 20, 80}));
    sprite->setBlend(Blend::Additive);
    EXPECT_EQ(pixel({50, 50}), (Color{40, 20, 100}));
    sprite->setBlend(Blend::Straight);
    sprite->setProgram(programs().standard());
    EXPECT_EQ(pixel({50, 50}), (Color{40, 20, 80}));
    sprite->setOpacity(255);
    sprite->setGray(true);
    // The channels are weighted, as their plain mean would be 100. At full opacity nothing of the
    // background is left.
    EXPECT_EQ(pixel({50, 50}), (Color{114, 114, 114}));
}

TEST_F(Render, MoreQuadsThanOneCallHoldsAreAllDrawn) {
    Shapes* dots = addNew<Shapes>(scene);
    // Twenty rows of a thousand squares, each one unit wide and none over another, so the count of
    // green pixels is exact and a lost batch would show. The sprite is added afterwards to prove
    // that drawing goes on properly behind the last batch.
    for (int i = 0; i < 20'000; ++i) dots->addFilledRect(Rect(i % 1000, i / 1000, 1, 1), toColorF(kGreen));
    addSprite(redOverBlue())->setPosition({0, 100});
    const Image frame = snapshot();
    EXPECT_EQ(std::ranges::count(frame.pixels, kGreen), 20'000);
    EXPECT_EQ(colorAt(frame, {50, 180}), kRed);
}

TEST_F(Render, FreeParticlesStayBehindAndAFinishedSystemLeaves) {
    Particles* sparks = Particles::create({.count = 1,
                                           .rate = 600,
                                           .duration = 0.1f,
                                           .startSize = {40},
                                           .endColor = {{1, 1, 1, 1}, {0, 0, 0, 0}}});
    sparks->setRemovedWhenFinished(true);
    sparks->setPosition({100, 100});
    scene->addChild(sparks);
    runSeconds(0.5f);
    // The system moves but its one particle, being free, stays at 100. Once `free` is off, the
    // same particle is placed relative to the system and shows at 300. It fades as it ages, so the
    // test asks for a bright green and not an exact one.
    sparks->setPosition({300, 100});
    EXPECT_GT(pixel({100, 100}).g, 200);
    sparks->settings().free = false;
    EXPECT_GT(pixel({300, 100}).g, 200);
    runSeconds(0.6f);
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(Render, AnAnimationShowsItsFramesInTurnAndRestoresTheFirst) {
    Sprite* sprite = addSprite(Image::filled(100, 100, kWhite));
    auto* animation = make<Animation>();
    for (Color color : {kRed, kGreen}) {
        animation->frames.emplace_back(make<SpriteFrame>(make<Texture>(Image::filled(100, 100, color))));
    }
    animation->secondsPerFrame = 0.5f;
    animation->restoresFrame = true;
    sprite->run(animate(animation));
    // The looks fall at 0.4, 0.8 and 1.2 seconds. Red lasts until 0.5 and green until 1.0, after
    // which the sprite's own white picture is back.
    for (Color expected : {kRed, kGreen, kWhite}) {
        runSeconds(0.4f);
        EXPECT_EQ(pixel({50, 50}), expected);
    }
}

TEST_F(Render, ACompressedTextureOpensOnlyWithItsKey) {
    // Two pixels: red, and blue at half opacity.
    const std::string_view file(
        "VZTX\x02\x00\x01\x00"
        "\x39\x37\x6c\x6a\xb2\xbd\x9e\xf7\xbc\x19\xec\x1c\xa7\x6b\x0e\xef",
        24);
    EXPECT_FALSE(Image::decode(file));
    Image::setCompressedTextureSettings({.premultiplied = true, .key = {1, 2, 3, 4}});
    // Colours are held multiplied by their opacity, so blue at 128 of 255 reads {0, 0, 128, 128}.
    // A file that is a single byte short is refused as a whole.
    EXPECT_EQ(Image::decode(file).value().pixels, (std::vector<Color>{kRed, {0, 0, 128, 128}}));
    EXPECT_FALSE(Image::decode(file.substr(0, file.size() - 1)));
}

TEST_F(Render, ARadialProgressSweepsFromTwelveOClock) {
    auto* clock = addSprite<ProgressSprite>(Image::filled(4, 4, kWhite));
    clock->setShape(ProgressSprite::Shape::Clockwise);
    // Thirty percent is 108 degrees from the top. Seen from the middle, (90, 90) lies at 45
    // degrees and is covered, (90, 10) at 135 is not, and (10, 90) at 315 would be covered only if
    // the sweep ran the other way.
    clock->setPercent(30);
    const Image frame = snapshot();
    EXPECT_EQ(colorAt(frame, {90, 90}), kWhite);
    EXPECT_EQ(colorAt(frame, {90, 10}), kBlack);
    EXPECT_EQ(colorAt(frame, {10, 90}), kBlack);
}

TEST_F(Render, TexturesProgramsAndUniformsSurviveTheLossOfTheContext) {
    Program* program = programs().add("mix", R"(precision mediump float;
        varying vec2 v_uv; uniform sampler2D u_texture; uniform vec4 u_add;
        void main() { gl_FragColor = texture2D(u_texture, v_uv) + u_add; })");
    addSprite(redOverBlue())->setProgram(program)->set("u_add", ColorF{0, 1, 0, 0});
    // The upper half is red, and the uniform adds full green to it. The test does not set the
    // uniform again for the new context, so the second yellow shows that its value was kept.
    EXPECT_EQ(pixel({50, 80}), kYellow);
    int announced = 0;
    events().listenGlobally(kRendererRecreatedEvent, [&] { ++announced; });
    display().recreateContext();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(pixel({50, 80}), kYellow);
}

TEST_F(Render, APictureReadAgainForANewContextIsNoLargerThanBefore) {
    const std::string path = write("again.png", pictureFile(PictureFile::Png, 16, 8));
    Sprite* sprite = addSprite(Image::filled(1, 1, kWhite));
    sprite->setTexture(textures().load(path));
    sprite->setSize({100, 100});
    EXPECT_EQ(pixel({50, 50}), (Color{128, 128, 128}));

    write("again.png", pictureFile(PictureFile::Png, 32, 16));
    std::vector<std::string> lines;
    // Watches from before the context is made until after the next frame, so the line is caught
    // whether the file is read at once or when it is first drawn.
    watchLog([&](std::string_view line) { lines.emplace_back(line); });
    display().recreateContext();
    EXPECT_EQ(pixel({50, 50}), kClear);
    watchLog({});
    EXPECT_EQ(lines, std::vector{"Cannot read " + path + " again"});
}

TEST_F(Render, SheetFramesCountFromTheTopShareADrawCallAndOutliveTheCaches) {
    const std::string picture = files().writableDirectory() + "sheet.png";
    ASSERT_TRUE(redOverBlue().savePng(picture));
    // Counted from the top, "top" takes rows 1 to 3, which are red, and "bottom" rows 6 to 8,
    // which are blue. Counted from below, the colours would change places.
    const std::string list = write("sheet.plist", R"({"texture": "sheet.png", "frames": {
        "top": {"rect": [1, 1, 8, 3], "size": [40, 40]}, "bottom": {"rect": [1, 6, 8, 3], "size": [40, 40]}}})");
    ASSERT_TRUE(frames().addSheet(list));
    for (const auto& [name, x] : {std::pair{"top", 20.0f}, {"bottom", 80.0f}}) {
        Sprite* sprite = Sprite::fromFrame(name);
        sprite->setPosition({x, 20});
        scene->addChild(sprite);
    }
    // Both caches let go while the sprites are in the scene, and a tick passes, so the pixels
    // below can come only from what the sprites hold on to themselves.
    frames().removeSheet(list);
    textures().clear();
    runTicks();
    EXPECT_EQ(pixel({20, 20}), kRed);
    EXPECT_EQ(pixel({80, 20}), kBlue);
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(Render, ALabelIsSizedAtOnceAndRasterisedOnlyWhenItChanges) {
    Label* label = Label::create("W", "fnt/ArialB.ttf", 80);
    const Size oneLetter = label->size();
    label->setText("WWW WWW");
    EXPECT_GT(label->size().width, 6 * oneLetter.width);
    // Four letters' width holds one word of three but not both with the space between, so the text
    // breaks into two lines.
    label->setMaxLineWidth(4 * oneLetter.width);
    EXPECT_NEAR(label->size().height, 2 * oneLetter.height, 1);

    // The full block fills its cell, so the middle of the label has the plain text colour without
    // smoothed edges.
    label->setText("\u2588");
    label->setTextColor(kGreen);
    label->setPosition({100, 100});
    scene->addChild(label);
    EXPECT_EQ(pixel({100, 100}), kGreen);
    const int rasterised = Label::rasterCount();
    // Setting the same text and moving the label must reuse the picture that was drawn before, so
    // the count stays the same.
    label->setText("\u2588");
    label->setPosition({300, 100});
    EXPECT_EQ(pixel({300, 100}), kGreen);
    EXPECT_EQ(Label::rasterCount(), rasterised);
}

TEST_F(Render, ALayoutsTimelineLoops) {
    Node* root =
        loadLayout(write("moving.csb", R"({"children": [{"name": "dot", "type": "color", "size": [9, 9],
        "color": "#ff0000", "timeline": {"pos": [[0, [0, 0]], [1, [100, 0]]]}}]})"));
    ASSERT_TRUE(root);
    scene->addChild(root);
    playTimeline(root);
    // Halfway through the second round the dot is at x = 50 and covers 50 to 59. Had the timeline
    // stopped after one second, it would rest at 100.
    runSeconds(1.5f);
    EXPECT_EQ(pixel({55, 5}), kRed);
}

TEST_F(Render, ABadFileFailsWithOneLineThatNamesIt) {
    // Each loader returns true for the outcome that is wrong for a bad file. For face.ttf that is
    // an empty label: text in a font that cannot be read must still have a size.
    const std::pair<const char*, std::function<bool(const std::string&)>> loaders[] = {
        {"picture.png", [](const std::string& path) { return textures().load(path) != nullptr; }},
        {"sheet.plist", [](const std::string& path) { return frames().addSheet(path); }},
        {"layout.csb", [](const std::string& path) { return loadLayout(path) != nullptr; }},
        {"sparks.plist", [](const std::string& path) { return ParticleSettings::load(path).has_value(); }},
        {"face.ttf", [](const std::string& path) { return Label::create("a", path, 20)->size().isEmpty(); }},
        {"face.fnt", [](const std::string& path) { return Label::createBitmap("", path)->size().width > 0; }},
    };
    // No file at all, an empty one, a PNG signature with nothing useful behind it, valid JSON of
    // the wrong shape, and brackets nested so deep that a parser recursing on each could run out
    // of stack.
    const std::optional<std::string> contents[] = {std::nullopt, "", "\x89PNG\r\n\x1a\n\xff\xff", "[1]",
                                                   std::string(100'000, '[')};
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) { lines.emplace_back(line); });
    int serial = 0;
    for (const auto& [kind, load] : loaders) {
        for (const auto& content : contents) {
            // The number gives each case a name of its own, so nothing cached for an earlier case
            // can answer for it.
            const std::string name = std::to_string(++serial) + kind;
            lines.clear();
            EXPECT_FALSE(load(content ? write(name, *content) : name)) << name;
            ASSERT_EQ(lines.size(), 1u) << name;
            EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        }
    }
    for (const char* layout : {R"({"type": "spaceship"})", R"({"pos": [1]})", R"({"children": [7]})",
                               R"({"type": "sprite", "image": "./../../secret.png"})"}) {
        EXPECT_FALSE(loadLayout(write("wrong.csb", layout))) << layout;
    }

    std::optional<Texture*> answer;
    textures().loadAsync("absent.png", [&](Texture* texture) { answer = texture; });
    runTicks();
    EXPECT_EQ(answer, std::optional<Texture*>(nullptr));
    watchLog({});
}

TEST_F(Render, PicturesDecodeWhileEveryThreadOfTheGamesRequestsIsBusy) {
    using namespace std::chrono_literals;
    const std::string picture = files().writableDirectory() + "busy.png";
    ASSERT_TRUE(redOverBlue().savePng(picture));
    // Work of the parallel lane that waits until the picture has come, or at most five seconds.
    std::atomic<bool> arrived = false;
    // One waiting task for each thread leaves the lane no room for a decode, so the picture can
    // come only by way of another lane.
    for (int thread = 0; thread < TaskPool::parallelThreads(); ++thread) {
        tasks().run(TaskPool::Lane::Parallel, [&] {
            for (int wait = 0; wait < 500 && !arrived; ++wait) std::this_thread::sleep_for(10ms);
        });
    }
    std::optional<Texture*> answer;
    textures().loadAsync(picture, [&](Texture* texture) { answer = texture; });
    // Gives up after 200 * 10 ms, about two seconds, well before the tasks end by themselves after
    // five. An answer within this loop therefore did not wait for the lane to clear. The callback
    // runs from deliverCompletions() on this thread, so `answer` needs no lock.
    for (int wait = 0; wait < 200 && !answer; ++wait) {
        tasks().deliverCompletions();
        std::this_thread::sleep_for(10ms);
    }
    arrived = true;
    // The tasks refer to `arrived` on this stack, and a failed assertion leaves the function, so
    // they must be finished before the checks below.
    tasks().waitFor(TaskPool::Lane::Parallel);
    ASSERT_TRUE(answer.has_value()) << "the decode waited for the busy lane";
    EXPECT_NE(*answer, nullptr);
}

}  // namespace
}  // namespace engine
