#pragma once

#include <vector>

#include "Classes/rules/GMBase.h"

/// Practice without an end, on a table of scattered balls. Once seven balls are off the table, two of them
/// come back as translucent virtual balls, which turn real after the next shot.
class GMTraining : public GMBase {
public:
    using GMBase::GMBase;

    void initGame() override;
    void juge() override;
    void rack() override;
    void initPlayer() override;

    /// Whether a ball there would stand too close to a cushion, a ball in play or a virtual ball.
    bool isOverlap(engine::Vec2 position) const;
    /// Puts the cue ball on a random free spot.
    void resetCueBall();
    void makeUnreal();
    void quitUnreal();

    // Every ball is in exactly one list.
    std::vector<Ball*> onTableBalls;   ///< Always holds the cue ball.
    std::vector<Ball*> offTableBalls;  ///< In the order of potting.
    std::vector<Ball*> virtualBalls;

protected:
    /// Moves the object balls of the finished shot to `offTableBalls`.
    void retirePottedBalls();
    /// Brings balls back as needed, and lets the person shoot again.
    void playOn();

private:
    engine::Vec2 randomSpot() const;
    engine::Vec2 freeSpot() const;
};
