/*
 * Checks the mixer's arithmetic on tiny hand-made samples, then the shared audio() object and the
 * decoder on real files. The mixer tests need no sound device, since mixed() calls mix() directly
 * on a buffer. The audio() tests choose SDL's driver through the environment before their first
 * audio call and end with close(), because the object is shared between them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundDevice.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "tests/support/ScratchDirectory.h"

using namespace engine;

namespace {

// Three stereo pairs, left and right interleaved and equal, so a change of pan shows up as a
// difference within a pair.
const auto kRamp = std::make_shared<const Samples>(Samples{100, 100, 200, 200, 300, 300});

// The buffer starts out filled with the music's level, since mix() adds the effects to what is
// already there.
Samples mixed(Mixer& mixer, std::size_t pairs, std::int16_t music = 0) {
    Samples output(pairs * Mixer::kChannels, music);
    mixer.mix(output);
    return output;
}

}  // namespace

TEST(Mixer, AppliesPitchPanAndGainAndLoopsWithoutAGap) {
    // Four pairs are mixed from a ramp of three. At pitch 0.5 the position moves half a pair a
    // step, and the values between are interpolated: 100, 150, 200, 250. At pitch 2 it takes the
    // first and third pairs and then ends. Pan 1 silences the left side, and gain 0.5 halves the
    // right to 50, 100, 150.
    const std::pair<Playback, Samples> cases[] = {
        {{}, {100, 100, 200, 200, 300, 300, 0, 0}},
        {{.loop = true}, {100, 100, 200, 200, 300, 300, 100, 100}},
        {{.pitch = 0.5f}, {100, 100, 150, 150, 200, 200, 250, 250}},
        {{.pitch = 2}, {100, 100, 300, 300, 0, 0, 0, 0}},
        {{.pan = 1, .gain = 0.5f}, {0, 50, 0, 100, 0, 150, 0, 0}},
    };
    for (const auto& [playback, expected] : cases) {
        Mixer mixer;
        const EffectId id = mixer.play(kRamp, playback);
        EXPECT_EQ(mixed(mixer, 4), expected);
        // The last sample is nonzero just in the looping and the half-speed cases, which are also
        // the ones with something left to play.
        EXPECT_EQ(mixer.isPlaying(id), expected.back() != 0);
    }
}

TEST(Mixer, ItsVolumeLeavesTheMusicAloneAndTheSumClips) {
    Mixer mixer;
    mixer.setVolume(0.1f);
    mixer.play(kRamp, {});
    // The volume scales the effect alone: 500 + 100 * 0.1 = 510.
    EXPECT_EQ(mixed(mixer, 1, 500)[0], 510);

    mixer.setVolume(1);
    const auto loud = std::make_shared<const Samples>(Samples{30'000, -30'000});
    mixer.play(loud, {});
    mixer.play(loud, {});
    // The two loud effects sum to 60,000 and -60,000, and the ramp's second pair adds 200 to each.
    // Both stay beyond the 16-bit range and must stop at its ends, not wrap around.
    EXPECT_EQ(mixed(mixer, 1), (Samples{32'767, -32'768}));
}

TEST(Mixer, AFloodOfEffectsDisplacesTheOldest) {
    Mixer mixer;
    const EffectId oldest = mixer.play(kRamp, {});
    // With the first one this starts kMaxEffects + 1 effects, one more than the mixer holds.
    for (std::size_t i = 0; i < Mixer::kMaxEffects; ++i) mixer.play(kRamp, {});
    EXPECT_FALSE(mixer.isPlaying(oldest));
}

TEST(Audio, BehavesTheSameWithoutADevice) {
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        // An effect gets a nonzero id even when the driver does not exist, so callers need no
        // special case for a machine without sound.
        EXPECT_NE(audio().playEffect("sound/btn.mp3"), 0u);
        EXPECT_FALSE(audio().isMusicPlaying());
        audio().playMusic("sound/bgm.mp3");
        audio().pauseMusic();
        audio().stopAllEffects();
        // Paused music still counts as playing, and stopping the effects does not touch it.
        EXPECT_TRUE(audio().isMusicPlaying() && audio().isMusicPaused());
        audio().close();
    }
}

TEST(Audio, WakesWithItsMusicAsItWas) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio().preloadMusic("sound/bgm.mp3");
    // Music that was only preloaded must not start on waking.
    audio().sleep();
    audio().wake();
    EXPECT_FALSE(audio().isMusicPlaying());

    audio().playMusic("sound/bgm.mp3", false);
    audio().pauseMusic();
    audio().sleep();
    // Sleeps do not nest: one wake ends both, and the second sleep must not overwrite what the
    // first one remembered.
    audio().sleep();
    audio().wake();
    EXPECT_TRUE(audio().isMusicPaused());
    audio().close();
}

TEST(Audio, ABadFileIsReportedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const test::ScratchDirectory folder;
    // The file exists and begins like an MP3 tag, so it fails in decoding, while absent.mp3 fails
    // in the search.
    files().write(folder.path("bad.mp3"), "ID3 and then no sound at all");
    std::vector<std::string> reports;
    watchMissing([&](std::string_view line) { reports.emplace_back(line); });
    for (const char* name : {"bad.mp3", "absent.mp3", "bad.mp3", "absent.mp3"}) {
        EXPECT_FALSE(audio().isEffectPlaying(audio().playEffect(folder.path(name))));
    }
    // The watcher holds a reference to the local reports, so it has to go before the test returns.
    watchMissing({});
    audio().close();
    // Four requests for two names make two reports, in the order of the first requests.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("bad.mp3"), std::string::npos);
}

TEST(SoundDevice, TheMusicDecodesWithNoSilenceWhereItLoops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    const Samples music = SoundDevice(mixer).decode(files().find("sound/bgm.mp3")).value();
    // Keeps the two ranges of kPadding samples below within the music.
    ASSERT_GT(music.size(), std::size_t{Mixer::kRate});

    // An encoder pads each end with at least this much silence, which the decoder must take off again.
    constexpr int kPadding = 256 * Mixer::kChannels;
    // The threshold passes over faint noise that a decoder may leave in what was silence.
    const auto isHeard = [](std::int16_t sample) { return std::abs(sample) > 50; };
    EXPECT_TRUE(std::any_of(music.begin(), music.begin() + kPadding, isHeard));
    EXPECT_TRUE(std::any_of(music.end() - kPadding, music.end(), isHeard));
}
