#pragma once

#include <functional>
#include <vector>

#include "Classes/ai/PlayerAI.h"
#include "engine/core/Callback.h"

/// The opponent of online matches, who passes for a remote person. It weighs every shot that the searches
/// find by the taste of its personality, errs according to `Global::opponentInfo`, and acts its turn out on
/// the real controls. The act lives in the scheduler with this object as the target, so one cancellation ends
/// it.
///
/// Points are pixels, except for a shot's `aimPoint` and `distance`.
class PlayerAIOL : public PlayerAI {
public:
    enum class Control { CueBall = 0, ShotPoint = 1, SightAngle = 2, Force = 3 };

    using PlayerAI::PlayerAI;
    ~PlayerAIOL() override;

    // --- The turn and the connection

    void attack() override;
    PlayerType getPlayerType() const override;
    void clear() override;
    void setPlayerNode(engine::Node* node) override;
    /// Freezes the act and keeps its shot.
    void disconnect() override;
    /// Takes the act up again once both sides are back. `side` is 0 for the local one, 1 for this player.
    void resumeConnect(int side) override;
    void timeOver() override;
    /// Ends the act without a shot.
    void stop();
    /// The marker beside this player's panel, with the seconds that are left to come back.
    void showDisconnectUI(bool show);
    /// Draws whether this player wants a rematch.
    bool isContinue() const;
    float getFleeRatio() const;

    // --- Choice of a shot

    /// Leaves the candidates in `_directShots`, the best first.
    GoodShot aim() override;
    void clacValue(GoodShot& shot);
    void clacValue(std::vector<GoodShot>& shots);
    static void sortByValue(std::vector<GoodShot>& shots);
    void makeForceAndShotPoint(GoodShot* shot) override;
    void makeNoise(GoodShot* shot) override;
    void sortArray(double from, double to, double* out, int count) override;
    /// Turns a cushion shot a little, since a real cushion is no perfect mirror.
    void reviseReflect(GoodShot* shot);
    /// The first ball in the way of a cue ball on that line, or null.
    Ball* getContactBall(engine::Vec2 from, engine::Vec2 to);
    bool isCollision(engine::Vec2 from, engine::Vec2 to, Ball* ball);
    bool isCollision(engine::Vec2 from, float angle, const std::vector<Ball*>& balls);
    bool isCollision(engine::Vec2 from, engine::Vec2 to, const std::vector<Ball*>& balls);
    float getAngleByDestPos(engine::Vec2 dest);

    // --- Ball in hand. The spot goes into the shot's `cueBallPos`; the cue ball stays where it is.

    GoodShot openBall();
    GoodShot openBallRandom();
    GoodShot placeMainBallByBrute();
    /// Tries a grid of spots: the columns count back from the line in steps of 1 / `columnDivisions` of the
    /// zone's depth, and `rowCount` rows span its height.
    GoodShot findGoodShotForPlaceMainBallBrute(int firstColumn, int lastColumn, int columnDivisions,
                                               int firstRow, int lastRow, int rowCount);
    GoodShot placeMainBallFor89();
    engine::Vec2 getCorrectPlacePos(engine::Vec2 point);
    static Ball* getLeftBall(const std::vector<Ball*>& balls);
    /// -1 without a target ball on the table.
    float getLeftObjectBallPosX() const;

    // --- The act. Times are seconds.

    /// Lays out the whole act of a shot, of which the first `offset` seconds count as over.
    void simulate(const GoodShot& shot, const engine::Callback& done, float offset);
    /// Moves one control; the angle and the force are `value.x`.
    void simulate(float duration, Control control, engine::Vec2 value);
    /// Approaches the target in `rate` steps a second, trembles around it by `jitter`, and ends exactly on
    /// it.
    void simulateFloat(float approach, float settle, float from, float to, float jitter, float rate,
                       const std::function<void(float)>& set);
    void simulateVec2(float approach, float settle, engine::Vec2 from, engine::Vec2 to, float jitter,
                      float rate, const std::function<void(engine::Vec2)>& set);
    void mySchedule(float duration, float rate, const std::function<void(float progress, bool last)>& tick);
    void delayCall(float delay, const engine::Callback& function);
    static float getDurationTime(float shortest, float longest, float spread);

    /// Whether this player has left the match. Never cleared.
    bool bEscaped = false;

private:
    class Act;

    GoodShot chooseShot();
    void gatherCandidates();
    GoodShot openSnookerByPreset();
    GoodShot openPool(bool fromWhereItLies);
    /// `aim` with the cue ball on that spot for the time being.
    GoodShot aimFrom(engine::Vec2 spot);
    /// Draws the aim point back to where the cue ball meets the ball, which may be null.
    static void aimAtContact(GoodShot& shot, Ball* ball);
    void holdShot();
    void showAbsence();
    void cancelAct();
    engine::Node* disconnectMarker();
    template <class Value>
    void tremble(float approach, float settle, Value from, Value to, float jitter, float rate,
                 const std::function<void(Value)>& set);

    GoodShot heldShot_;
    bool shotHeld_ = false;
};
