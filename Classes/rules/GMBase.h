#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/rules/Racks.h"
#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Ball;
class GameScene;
class Player;
class PlayerHuman;
class Table;

/// The referee of one match, and the base of every rule and mode. It seats the players, racks the balls,
/// gives the turns and judges each finished shot from `Global::gs`. On its own it lets one person clear an
/// 8-ball rack.
///
/// The game scene owns it; it owns the players but not the balls. Positions are pixels from the play
/// area's bottom-left corner. A continuation may always be empty.
class GMBase {
public:
    static constexpr int kMaxBalls = 16;

    /// Runs before the scene has made its table.
    explicit GMBase(GameScene* scene);
    GMBase(const GMBase&) = delete;
    GMBase& operator=(const GMBase&) = delete;
    virtual ~GMBase();

    // --- The life of a game

    /// Either player may get the break.
    virtual void newGame();
    virtual void newGame(Player* breaker);
    /// Cancels whatever is left of the previous game and sets up the next.
    virtual void initGame();
    virtual void startGame();
    virtual void showStartAnim(const engine::Callback& continuation);
    /// Judges the shot whose balls have just come to rest.
    virtual void juge();
    /// Records the statistics of an ended game.
    virtual void saveData(Player* winner);
    /// Ends the turn in progress without a shot: the start animation, the aim and force animations, the
    /// stroke, the turn clock, the controls and every pending continuation. Rolling balls roll on.
    void stopPlay();
    /// Records the win, shows the result and, in online 8-ball and 9-ball, counts it in the match score.
    void finishGame(Player* winner);
    /// Wraps a step that runs later, so that it does nothing once `stopPlay` or another game has come
    /// between.
    engine::Callback inThisGame(engine::Callback step) const;

    // --- Turns

    virtual void initPlayer();
    virtual void initGameState(bool isBreak);
    virtual void updateBallList();
    virtual void attack(Player* player);
    virtual void continueAttack();
    virtual void switchAttack();
    /// The score prompts of a potting shot. A continuation means that the shot won: it runs after them.
    virtual void updateReward(const engine::Callback& continuation);
    virtual void focusPlayerUi(Player* player);
    /// Null when no person plays.
    virtual Player* getHuman();
    void showPlayerToast(Player* player);
    void setNeedReplaceCueBall(bool inHand);
    static engine::Node* getPlayerBorder(Player* player);

    // --- Balls

    virtual void initBalls();
    virtual void rack();
    /// Puts a ball back on the table, at or near its home.
    virtual void resetBall(Ball* ball);
    /// Moves a ball to the free spot nearest to `position`: left of it, else right, below or above.
    static void resetBall(Ball* ball, engine::Vec2 position, GameScene* scene, bool resetFirst);
    /// The nearest point to `position` where the cue ball in hand may be put.
    engine::Vec2 getCorrectSpotPos(engine::Vec2 position) const;
    engine::Vec2 getSpotPos() const;
    /// An empty file name gives a ball the picture of its number.
    static void setBallTexture(Ball* ball, const std::string& file);
    static void setBallTexture(const std::vector<Ball*>& balls, const std::string& file);

    Player* localPlayer = nullptr;
    Player* opponentPlayer = nullptr;  ///< Null in the single-player modes.
    Player* attackPlayer = nullptr;    ///< Null until the first turn of a game.
    Player* breakPlayer = nullptr;
    std::array<Ball*, kMaxBalls> ballsByNumber{};  ///< Entry 0 is the cue ball; unused entries are null.
    GameScene* gameScene;
    bool bShowStartAnim = true;
    bool bGameRunning = false;
    int comboCount = 0;  ///< Potting shots in a row of the current visit.
    int ballCount = kMaxBalls;

protected:
    /// Takes over the players as `localPlayer` and `opponentPlayer`. Two become each other's opponents.
    void seatPlayers(std::unique_ptr<Player> local, std::unique_ptr<Player> opponent);
    /// Seats a single `PlayerHuman`, who has no opponent.
    PlayerHuman* seatSinglePerson();
    /// Readies the seated players for a further game. False when nobody is seated yet.
    bool clearPlayers();
    /// Loads a header layout and installs it on the scene.
    engine::Node* loadHeader(const std::string& layout);
    /// Announces a turn and makes the player the shooter, without starting its own `attack`.
    void beginTurn(Player* player);
    /// Counts a potting shot of the visit. Returns the shooter if it is a person, else null.
    PlayerHuman* countPottingShot();
    /// The prompt "<feat> + <points>", which adds the points.
    static void award(PlayerHuman& person, const char* feat, int points);
    /// Gives the person 0 to 3 stars for the best combo and the score together.
    static void rate(PlayerHuman& person, float comboPerStar, float scorePerStar);
    static void showMessage(const std::string& text, engine::Color color = engine::colors::kWhite);
    /// Opens the rules dialog of the mode, which halts the scene while it shows.
    void showRules(bool autoHide);
    /// The first time that a mode is played, shows its rules for a moment. `firstRun` is the mode's flag in
    /// the saved settings.
    void showRulesOnFirstRun(bool& firstRun);

    Table* table() const;
    engine::Size playArea() const;
    /// Every ball at its home: makes the balls the first time, and resets the table after that.
    void putBallsHome();
    /// Makes a ball for each number and spot, and enters them in `ballsByNumber` with the cue ball.
    void addBalls(const Rack& spots);
    /// Nudges every object ball by up to `reach` pixels an axis, so that no two breaks are alike.
    void spreadBalls(float reach);

private:
    void promptShot(PlayerHuman& person);

    std::vector<std::unique_ptr<Player>> players_;
    /// Replaced whenever play stops; pending continuations watch it.
    std::shared_ptr<void> playToken_;
};

/// Draws the socket under one thumbnail slot of a header.
engine::Sprite* addHeaderBallHole(engine::Node* panel, engine::Vec2 position);
