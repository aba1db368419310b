/*
 * Draws a sprite with each shader over black and compares single pixels with values worked out by
 * hand. SetUp loads the programs and saves a light picture whose right half is bright; a test then
 * sets the uniforms, lets time pass where the effect moves, and reads a snapshot. Many checks run
 * a second time after the graphics context has been rebuilt, so programs, textures and uniforms
 * have to survive that.
 */
#include "Classes/ui/ShaderUtils.h"
#include "engine/app/Display.h"
#include "engine/io/Files.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "tests/support/Screen.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

constexpr float kSide = 200;
constexpr Material::Mat4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr Material::Mat4 kQuarterTurn = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

/// As many pixels square as a sprite has points, with the right half in the second colour.
Image halves(Color left, Color right) {
    const int side = static_cast<int>(kSide);
    Image image = Image::filled(side, side, left);
    for (int i = 0; i < side * side; ++i) {
        if (i % side >= side / 2) image.pixels[i] = right;
    }
    return image;
}

/// Draws one sprite over black in the bottom-left corner.
class ShaderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ShaderUtils::loadAllProgram();
        screen->addChild(ColorRect::create(colors::kBlack, screen->size()));
        lightFile = files().writableDirectory() + "light.png";
        halves(colors::kBlack, {100, 0, 0}).savePng(lightFile);
    }

    // The anchor puts the sprite's lower left corner at the origin, which lets expectPixels turn a
    // share of the side straight into a screen position. A later sprite covers an earlier one.
    Sprite* addSprite(Color left, Color right) {
        Sprite* sprite = Sprite::create();
        sprite->setTexture(make<Texture>(halves(left, right)));
        sprite->setAnchor({0, 0});
        screen->addChild(sprite);
        return sprite;
    }

    struct Sample {
        Vec2 share;  ///< From the sprite's top left.
        float r, g, b;
    };

    // Shares count down from the top while screen positions count up, hence 1 - share.y. Each
    // channel may be off by 3 for rounding.
    static void expectPixels(std::initializer_list<Sample> samples) {
        const Image image = snapshot();
        for (const auto& [share, r, g, b] : samples) {
            SCOPED_TRACE(testing::Message() << "at " << share.x << ", " << share.y);
            const Color seen = colorAt(image, Vec2(share.x, 1 - share.y) * kSide);
            EXPECT_NEAR(seen.r, r, 3);
            EXPECT_NEAR(seen.g, g, 3);
            EXPECT_NEAR(seen.b, b, 3);
        }
    }

    static void expectPixelsInAnyContext(std::initializer_list<Sample> samples) {
        expectPixels(samples);
        display().recreateContext();
        expectPixels(samples);
    }

    // Can pass the target by part of a tick, and returns at once if the game time is already
    // beyond it.
    static void runUntil(double gameSeconds) {
        while (director().gameTime() < gameSeconds) runTicks();
    }

    std::string lightFile;
};

TEST_F(ShaderTest, TheBallIsALitSphereOverItsBackgroundColour) {
    Sprite* ball = addSprite(colors::kClear, colors::kRed);
    ball->setBlend(Blend::Straight);
    Material* material = ball->setProgram(ShaderUtils::getProgramByName("ball"));
    material->set("rotate", kIdentity);
    material->set("bgcolor", ColorF{0, 0, 1, 1});
    material->set("light", Material::Vec3{0, 0, 1});
    material->set("brightness", 0.8f);
    material->set("radius", kSide / 2);
    // At 0.3 from the centre the normal's z is 0.8.
    constexpr float kLit = 255 * 0.8f * (0.8f * 0.65f + 0.33f + 0.8f * 0.8f / 5);
    // At share 0.8 the point is 0.3 from the centre of a ball of radius 0.5, so z is sqrt(0.25 -
    // 0.09) / 0.5 = 0.8 and kLit is 204 * (0.52 + 0.33 + 0.128), about 199.5. The clear left half
    // shows the blue background equally lit; (0.9, 0.9) lies outside the ball.
    expectPixelsInAnyContext(
        {{{0.8f, 0.5f}, kLit, 0, 0}, {{0.2f, 0.5f}, 0, 0, kLit}, {{0.9f, 0.9f}, 0, 0, 0}});

    material->set("rotate", kQuarterTurn);
    expectPixels({{{0.5f, 0.8f}, kLit, 0, 0}, {{0.5f, 0.2f}, 0, 0, kLit}});
}

TEST_F(ShaderTest, TheThumbnailIsLitFromTheUpperLeft) {
    ShaderUtils::setShaderBallThumb(addSprite({200, 0, 0}, {0, 200, 0}));
    // sqrt(1.5) is the length of a light vector such as (-0.5, 0.5, 1). With the normals (-0.6, 0,
    // 0.8) and (0.6, 0, 0.8) it gives the dots 1.1 and 0.5, so the values are about 199.5 and 120.
    const auto lit = [](float dot) { return 200 * 0.9f * (dot / std::sqrt(1.5f) * 0.9f + 0.3f); };
    expectPixelsInAnyContext(
        {{{0.2f, 0.5f}, lit(1.1f), 0, 0}, {{0.8f, 0.5f}, 0, lit(0.5f), 0}, {{0.1f, 0.1f}, 0, 0, 0}});
}

TEST_F(ShaderTest, TheCircleCutsOffTheCorners) {
    ShaderUtils::setShaderCircle(addSprite(colors::kGreen, colors::kGreen));
    expectPixelsInAnyContext({{{0.03f, 0.5f}, 0, 255, 0}, {{0.1f, 0.1f}, 0, 0, 0}});
}

TEST_F(ShaderTest, TheBlursWeighTheirNeighboursAndDarken) {
    for (const auto& [name, darkness, limit] :
         {std::tuple{"blur", "darkness", 15.0f}, {"blur_plus", "isDark", 25.0f}}) {
        Material* material =
            addSprite(colors::kBlack, colors::kRed)->setProgram(ShaderUtils::getProgramByName(name));
        material->set("resolution", Vec2(kSide, kSide));
        material->set("direction", Vec2(1, 0));
        material->set("radius", 4.0f);
        material->set(darkness, 1.0f);
        // The first red pixel has the weights 4, 3, 2 and 1 of 16 on its side.
        const float red = 255 * (1 - 4 / limit);
        // Share 0.5025 is the centre of pixel 100, the first red one. Its own weight and those to
        // its right make 4 + 3 + 2 + 1 = 10 of 16, so with limit 15 the full red of 187 drops to
        // about 117. Share 0.8 has red on both sides and keeps the full value.
        expectPixelsInAnyContext({{{0.5025f, 0.5f}, red * 10 / 16, 0, 0}, {{0.8f, 0.5f}, red, 0, 0}});
    }
}

TEST_F(ShaderTest, TheMovingLightSlidesWrapsAndRestartsWithTheContext) {
    Sprite* sprite = addSprite({0, 0, 50}, {0, 0, 50});
    ShaderUtils::setShaderLight(sprite, lightFile, 1, {2, 0}, {0, 1, 0, 1});
    runSeconds(2.5f);
    expectPixels({{{0.25f, 0.5f}, 0, 100, 50}, {{0.75f, 0.5f}, 0, 0, 50}});
    runSeconds(3);
    // The light moves half a width in 2.5 seconds, so after 5.5 seconds it has gone 1.1 widths and
    // wraps to 0.1. Two seconds later it would be at 0.5 and look as in the first check; the
    // bright half on the right therefore proves a restart.
    EXPECT_NEAR(std::get<Vec2>(*sprite->material()->find("u_offset")).x, 0.1f, 0.005f);

    runSeconds(2);
    display().recreateContext();
    expectPixels({{{0.25f, 0.5f}, 0, 0, 50}, {{0.75f, 0.5f}, 0, 100, 50}});
}

TEST_F(ShaderTest, TheRimLightTurnsWithTime) {
    ShaderUtils::setShaderRimLight(addSprite(colors::kRed, colors::kRed), lightFile, 1, {0, 1, 0, 1});
    // A quarter turn brings the light picture's bright right half to the top. Its 100 counts
    // double here.
    runUntil(kPi / 2);
    expectPixelsInAnyContext({{{0.5f, 0.2f}, 0, 200, 0}, {{0.5f, 0.8f}, 0, 0, 0}});
}

TEST_F(ShaderTest, TheFlowingLightSweepsOverItsMaskOnly) {
    ShaderUtils::setShaderFluxay(addSprite(colors::kRed, colors::kBlack), lightFile, 1, {0, 1, 0, 1});
    // The tangent of half this time is -0.25, which fits a bright half that now begins at 0.25:
    // share 0.2 is dark and 0.3 is lit. Share 0.7 is within the light too, but the sprite is black
    // there and masks it.
    runUntil(2 * kPi - 2 * std::atan(0.25f));
    expectPixelsInAnyContext({{{0.2f, 0.5f}, 0, 0, 0}, {{0.3f, 0.5f}, 0, 200, 0}, {{0.7f, 0.5f}, 0, 0, 0}});
}

}  // namespace
