#pragma once

#include <vector>

#include "Classes/rules/GMBase.h"
#include "Classes/rules/LevelInfo.h"

/// The referee of the challenge levels. One person must pot every green ball within the level's shots; a
/// miss, a potted cue ball, a red ball hit first or a potted black ball loses at once. A clear unlocks the
/// next level and earns three stars.
class GMLevel : public GMBase {
public:
    static constexpr int kStarsPerClear = 3;

    struct BallInfo {
        Ball* ball = nullptr;
        BallRole role = BallRole::Object;
    };

    /// Starts at the current level of the saved progress.
    explicit GMLevel(GameScene* scene);

    using GMBase::newGame;
    /// Plays the running level again.
    void newGame() override;
    /// An index beyond the last level starts the first.
    void newGame(unsigned index);
    /// Chooses the next level, or after the last one the first that lacks stars. It does not start it.
    void changeToNextLevel();

    void juge() override;
    void rack() override;
    void initPlayer() override;
    void updateBallList() override;
    void updateReward(const engine::Callback& continuation) override;

    void showHelpMsgBox(bool autoHide) { showRules(autoHide); }
    /// From fractions of the play area to its pixels.
    engine::Vec2 v2v(engine::Vec2 fraction) const;
    /// The levels are compiled in, so there is nothing to load.
    void loadLevelData() {}

    std::vector<BallInfo> ballInfos;  ///< In the order of the roles, which is that of the balls' numbers.
    unsigned levelIndex = 0;
    int usedCues = 0;
    engine::Node* header = nullptr;

private:
    const LevelInfo& level() const;
    void showProgress();
    bool isFoul() const;
    bool isCleared() const;
    void win();
    void lose();
};
