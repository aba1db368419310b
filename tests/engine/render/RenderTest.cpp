#include <gtest/gtest.h>

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/render/ColorRect.h"
#include "engine/render/FrameCache.h"
#include "engine/render/Material.h"
#include "engine/render/Particles.h"
#include "engine/render/ProgressSprite.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/widgets/Layout.h"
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
        sprite->setAnchor({});
        sprite->setSize({100, 100});
        return sprite;
    }

    static std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = files().writableDirectory() + name;
        EXPECT_TRUE(files().write(path, bytes));
        return path;
    }

    static Color pixel(Vec2 point) { return colorAt(snapshot(), point); }

    Scene* scene = nullptr;
};

/// Ten pixels square: red above, blue below.
Image redOverBlue() {
    Image image = Image::filled(10, 10, kBlue);
    std::fill_n(image.pixels.begin(), 50, kRed);
    return image;
}

TEST_F(Render, OrdersBlendsAndClips) {
    Node* parent = addRect(scene, kRed, {0, 0, 100, 100});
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
    sprite->setSlice({4, 7, 2, 2});
    EXPECT_EQ(pixel({50, 98}), kRed);
    EXPECT_EQ(pixel({50, 80}), kBlue);
}

TEST_F(Render, ARadialProgressSweepsFromTwelveOClock) {
    auto* clock = addSprite<ProgressSprite>(Image::filled(4, 4, kWhite));
    clock->setShape(ProgressSprite::Shape::Clockwise);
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
    EXPECT_EQ(pixel({50, 80}), kYellow);
    int announced = 0;
    events().listenGlobally(kRendererRecreatedEvent, [&] { ++announced; });
    display().recreateContext();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(pixel({50, 80}), kYellow);
}

TEST_F(Render, SheetFramesCountFromTheTopShareADrawCallAndOutliveTheCaches) {
    const std::string picture = files().writableDirectory() + "sheet.png";
    ASSERT_TRUE(redOverBlue().savePng(picture));
    const std::string list = write("sheet.plist", R"({"texture": "sheet.png", "frames": {
        "top": {"rect": [1, 1, 8, 3], "size": [40, 40]}, "bottom": {"rect": [1, 6, 8, 3], "size": [40, 40]}}})");
    ASSERT_TRUE(frames().addSheet(list));
    for (const auto& [name, x] : {std::pair{"top", 20.0f}, {"bottom", 80.0f}}) {
        Sprite* sprite = Sprite::fromFrame(name);
        sprite->setPosition({x, 20});
        scene->addChild(sprite);
    }
    frames().removeSheet(list);
    textures().clear();
    runTicks();
    EXPECT_EQ(pixel({20, 20}), kRed);
    EXPECT_EQ(pixel({80, 20}), kBlue);

    Renderer renderer;
    renderer.begin(display().viewport());
    director().render(renderer);
    renderer.finish({});
    EXPECT_EQ(renderer.drawCalls(), 1);
}

TEST_F(Render, ALabelIsSizedAtOnceAndRasterisedOnlyWhenItChanges) {
    Label* label = Label::create("W", "fnt/ArialB.ttf", 80);
    const Size oneLetter = label->size();
    label->setText("WWW WWW");
    EXPECT_GT(label->size().width, 6 * oneLetter.width);
    label->setMaxLineWidth(4 * oneLetter.width);
    EXPECT_NEAR(label->size().height, 2 * oneLetter.height, 1);

    label->setText("\u2588");
    label->setTextColor(kGreen);
    label->setPosition({100, 100});
    scene->addChild(label);
    EXPECT_EQ(pixel({100, 100}), kGreen);
    const int rasterised = Label::rasterCount();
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
    runSeconds(1.5f);
    EXPECT_EQ(pixel({55, 5}), kRed);
}

TEST_F(Render, ABadFileFailsWithOneLineThatNamesIt) {
    const std::pair<const char*, std::function<bool(const std::string&)>> loaders[] = {
        {"picture.png", [](const std::string& path) { return textures().load(path) != nullptr; }},
        {"sheet.plist", [](const std::string& path) { return frames().addSheet(path); }},
        {"layout.csb", [](const std::string& path) { return loadLayout(path) != nullptr; }},
        {"sparks.plist", [](const std::string& path) { return ParticleSettings::load(path).has_value(); }},
        {"face.ttf", [](const std::string& path) { return Label::create("a", path, 20)->size().isEmpty(); }},
        {"face.fnt", [](const std::string& path) { return Label::createBitmap("", path)->size().width > 0; }},
    };
    const std::optional<std::string> contents[] = {std::nullopt, "", "\x89PNG\r\n\x1a\n\xff\xff", "[1]",
                                                   std::string(100'000, '[')};
    std::vector<std::string> lines;
    watchLog([&](std::string_view line) { lines.emplace_back(line); });
    int serial = 0;
    for (const auto& [kind, load] : loaders) {
        for (const auto& content : contents) {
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

}  // namespace
}  // namespace engine
