/*
 * Checks the finished assets against the code that uses them. The pictures named by the English
 * texts must exist as frames, the table picture must match the geometry from `Calc`, and the
 * sounds must suit the mixer. The tests share no objects, and each loads what it needs.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/Calc.h"
#include "Classes/table/Table.h"
#include "engine/io/Files.h"
#include "engine/render/FrameCache.h"
#include "tests/support/Screen.h"

using namespace engine;

namespace {

TEST(BakedTreeTest, HasEveryPictureThatCarriesWords) {
    test::loadAllSheets();
    int count = 0;
    for (const auto& [key, text] : LanguageUtils::getRcList().at("en")) {
        if (!text.ends_with(".png")) continue;
        EXPECT_NE(frames().find(text), nullptr) << text;
        ++count;
    }
    // The exact count keeps the loop from passing because it found nothing. It changes with the
    // list.
    EXPECT_EQ(count, 68);
}

TEST(BakedTreeTest, TheTableIsDrawnWhereTheBallsFindIt) {
    test::useAssets();
    const TableInfo info = Table::getPoolTableList().at(0);
    const Image picture = Image::load(info.fileName).value();
    const Size area = Global::poolConfig.tableSize;
    // Turns a point of the table into a pixel of the picture. Table heights grow upwards but rows
    // are counted from the top, so in a picture 100 rows high y = 0 reads row 99.
    const auto at = [&](Vec2 point) {
        const float x = info.playRect.x + point.x * info.playRect.width / area.width;
        const float y = info.playRect.y + point.y * info.playRect.height / area.height;
        return picture.at(static_cast<int>(x * picture.density),
                          picture.height - 1 - static_cast<int>(y * picture.density));
    };

    Calc::CushionVertices vertices;
    Calc::PocketCentres centres;
    Calc::createTable(vertices, centres);
    for (int pocket = 0; pocket < Calc::kPocketCount; ++pocket) {
        SCOPED_TRACE(pocket);
        EXPECT_EQ(at(centres[pocket]).a, 0);

        // The lit nose of a cushion stands out against the shadow that it throws on the cloth.
        const int next = (pocket + 1) % Calc::kPocketCount * Calc::kVerticesPerPocket;
        // A cushion runs from the last vertex of one pocket to the first of the next; after the
        // last pocket `next` wraps to vertex 0. Turning `along` a quarter to the left gives the
        // side of the cloth.
        const Vec2 from = vertices[(pocket + 1) * Calc::kVerticesPerPocket - 1];
        const Vec2 along = (vertices[next] - from).normalized();
        const Vec2 inwards{-along.y, along.x};
        for (const Vec2 nose : {from + along * 8, vertices[next] - along * 8}) {
            EXPECT_GT(at(nose - inwards * 2.5f).g, at(nose + inwards * 2.5f).g + 60);
            EXPECT_EQ(at(nose + inwards * 2.5f).a, 255);
        }
    }
}

TEST(BakedTreeTest, SoundsStartAtOnceAndDoNotClipAndTheMusicLoops) {
    constexpr size_t kSamplesASecond = 2 * 44100;
    // The dummy driver lets the test run without a sound card, and must be chosen before the
    // device is opened.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0), 0);
    const auto loudest = [](std::span<const int16_t> samples) {
        // The projection works in int because the magnitude of -32768 does not fit 16 bits. `max`
        // returns the sample with its sign, hence the outer `abs`.
        return std::abs(std::ranges::max(samples, {}, [](int sample) { return std::abs(sample); }));
    };
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(files().assetRoot() + "sound")) {
        SCOPED_TRACE(file.path());
        const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> sound(Mix_LoadWAV(file.path().c_str()),
                                                                         Mix_FreeChunk);
        ASSERT_TRUE(sound);
        // No change of format was allowed at opening, so the mixer has converted the file to
        // 16-bit stereo.
        const std::span samples(reinterpret_cast<const int16_t*>(sound->abuf), sound->alen / sizeof(int16_t));
        const int peak = loudest(samples);
        EXPECT_LT(peak, 30000);
        // A 200th of a second is 441 samples, counting both channels.
        EXPECT_GT(loudest(samples.first(kSamplesASecond / 200)), peak / 20);
        if (file.path().stem() == "bgm") {
            EXPECT_GE(samples.size(), 45 * kSamplesASecond);
            EXPECT_GT(loudest(samples.last(kSamplesASecond / 200)), peak / 50);
            // Channels alternate, so the last sample belongs to the right one and is compared with
            // the first of that channel. A large step would click at the loop.
            EXPECT_LT(std::abs(samples.back() - samples[1]), peak / 10);
        }
        ++count;
    }
    EXPECT_EQ(count, 20);
    Mix_CloseAudio();
    SDL_Quit();
}

}  // namespace
