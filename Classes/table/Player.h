#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Classes/state/MyTimer.h"
#include "Classes/table/BallNum.h"
#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

class Avatar;
class Ball;
class BallThumb;
class GameScene;
struct GoodShot;

namespace engine {
class Label;
class Node;
class ProgressSprite;
class Sprite;
}  // namespace engine

enum class PlayerType { Computer = 0, Human = 1, Online = 2 };

/// One side of a match. It owns a turn when the manager gives it one, keeps its score and group, and drives
/// its panel of the header: name, avatar, ball thumbnails and, online, the turn clock.
///
/// The manager owns its players; a player owns neither balls nor nodes. Every panel operation does nothing
/// when the node that it needs is missing.
class Player {
public:
    /// A header panel with this tag lays its thumbnails out from the right.
    static constexpr int kRightPanelTag = 23333;
    static constexpr float kTurnSeconds = 30;

    explicit Player(GameScene* scene);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    virtual ~Player();

    virtual PlayerType getPlayerType() const = 0;
    /// Readies the player for another game of the same match.
    virtual void clear();

    // --- Turn

    virtual void attack();
    /// The player has struck.
    virtual void attackFinished();
    /// The turn clock ran out: shoots at a random angle.
    virtual void timeOver();
    virtual void disconnect() {}
    /// `side` is 0 for the local player and 1 for the opponent.
    virtual void resumeConnect(int /*side*/) {}
    /// Plays a computed shot at once.
    virtual void shotBall(const GoodShot& shot);

    /// The nearest other ball of the list that is on the table, or null.
    static Ball* getNearestBall(const Ball* from, const std::vector<Ball*>& candidates);
    Ball* getNearestObjectBall() const;

    // --- Header panel

    virtual void setPlayerNode(engine::Node* node);
    void setNickname(const std::string& nickname);
    /// The marks that say whose turn it is.
    void setTipsVisible(bool visible);
    engine::Node* getPlayerBorder() const;
    Avatar* getPlayerAvatar();

    // --- Score

    virtual void setScoreUi(engine::Node* label);
    virtual void setLblScoreString(const std::string& text);
    virtual void addScore(int points);
    virtual void setScore(int points);

    // --- Ball thumbnails

    void createBallImages();
    /// In the slot of that number.
    void showBallImage(BallNum number);
    /// In the slot that the ball has within its 8-ball group.
    void showBallImage(const Ball* ball);
    void showAllBallImages(int count);
    void hideBallImage(const Ball* ball);
    /// Hides them one after another; `done` runs shortly after the last.
    void hideAllBallImages(engine::Callback done = {});

    // --- Turn clock. Its nodes are made on first use.

    engine::ProgressSprite* getProgress();
    engine::Sprite* getProgressLight();
    engine::Label* getLabelCountSecond();
    /// The point of the ring at that share of a clockwise turn from the top.
    engine::Vec2 getPositionForLight(float share);
    void startCountSecond(int seconds);
    void stopCountSecond();

    BallType getBallType() const { return ballType; }
    void setBallType(BallType type) { ballType = type; }
    Player* getOpponent() const { return opponent; }
    void setOpponent(Player* player) { opponent = player; }
    GameScene* getGame() const { return game; }
    void setGame(GameScene* scene) { game = scene; }
    int getCombo() const { return combo; }
    void setCombo(int count) { combo = count; }
    int getMaxCombo() const { return maxCombo; }
    void setMaxCombo(int count) { maxCombo = count; }
    bool getPerfect() const { return perfect; }
    void setPerfect(bool isPerfect) { perfect = isPerfect; }
    engine::Node* getPnlBallTips() const { return pnlBallTips; }
    void setPnlBallTips(engine::Node* panel) { pnlBallTips = panel; }
    int getBallThumbCount() const { return ballThumbCount; }
    void setBallThumbCount(int slots) { ballThumbCount = slots; }
    int getFoulCount() const { return foulCount; }
    void setFoulCount(int count) { foulCount = count; }

    /// The balls that the player may hit first. In 8-ball it keeps the potted ones of the group.
    std::vector<Ball*> targetBalls;
    int pottedCount = 0;
    std::array<BallThumb*, kLastBallNum + 1> ballImages{};
    BallType ballType = BallType::Open;
    Player* opponent = nullptr;  ///< A single player is its own opponent.
    GameScene* game = nullptr;
    int combo = 0;
    int maxCombo = 0;
    bool perfect = false;
    engine::Node* playerNode = nullptr;
    engine::Node* pnlBallTips = nullptr;
    int ballThumbCount = kBallsPerGroup;  ///< Slots across `pnlBallTips`.
    int score = 0;
    engine::Node* scoreLabel = nullptr;
    MyTimer turnTimer;
    bool bInControl = false;  ///< Only then does the end of the clock shoot for the player.
    bool bAttackFinished = false;
    int foulCount = 0;  ///< In a row.
    bool bEightShown = false;
    int shownBallImages = 0;

protected:
    static constexpr const char* kCountUpKey = "updateScore";

    virtual std::string formatScore(int points) const;
    /// Hands the cue ball the local player's cue and long aiming line.
    void takeOwnCue();
    /// Makes the picture in the header panel take taps.
    void onPortraitClick(engine::Callback action);

private:
    void startTurnClock();
    void showTimeLeft(float seconds);
    void clearPanel();
    void showBallImageAt(BallNum number, int slot);

    engine::ProgressSprite* progress_ = nullptr;
    engine::Sprite* progressLight_ = nullptr;
    engine::Label* labelCountSecond_ = nullptr;
    Avatar* avatarView_ = nullptr;
    std::uint32_t countDownSoundId_ = 0;
};
