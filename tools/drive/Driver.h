#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "hosts/desktop/DesktopGame.h"
#include "tools/drive/Words.h"

namespace drive {

/// Plays the real game on a simulated clock. Game time stands still while a worker is busy, so the same seed
/// and the same commands give the same run.
///
/// There is one for a process, since the game's state is global. Every operation throws Failure when it goes
/// wrong, when it waits in vain, and when the game misses an asset meanwhile.
class Driver {
public:
    /// The game time after which waiting is in vain.
    static constexpr float kPatienceSeconds = 120;

    struct Settings {
        std::string dataDirectory;
        std::uint32_t seed = 1;
        /// Shows the game at its natural pace, and lets the mouse play too.
        bool window = false;
        std::int64_t wallSeconds = engine::clock::kSimulationEpoch;
    };

    /// Launches the game.
    explicit Driver(const Settings& settings);
    /// Saves and shuts the game down.
    ~Driver();

    /// One command; a blank line and one that starts with '#' do nothing.
    void execute(std::string_view line);

    // --- Time

    void tick();
    /// Ends early when the game does.
    void wait(float seconds);
    /// `what` completes "waited in vain for".
    void waitUntil(const std::function<bool()>& done, std::string_view what);
    bool hasEnded() const;

    // --- Input, in design coordinates

    void tap(engine::Vec2 point);
    /// Waits for the node to show and to come to rest.
    void tap(const std::string& name);
    void drag(engine::Vec2 from, engine::Vec2 to);
    void pressKey(const std::string& name);

    DesktopGame& game() { return game_; }
    /// For the driver's own choices, apart from the game's generators.
    std::mt19937& dice() { return dice_; }

private:
    void failOnTrouble();
    void showFrame();

    DesktopGame game_;
    bool window_;
    std::mt19937 dice_;
    std::chrono::steady_clock::time_point nextFrame_;
    std::mutex missingMutex_;
    std::string firstMissing_;
};

}  // namespace drive
