#pragma once

#include <array>
#include <memory>
#include <vector>

#include "Classes/ai/GoodShot.h"
#include "Classes/table/Calc.h"
#include "Classes/table/Player.h"
#include "engine/core/Color.h"

class CueBall;

namespace engine {
class Shapes;
}

/// The computer player of offline matches. It searches the table for a pot, else for a safe touch, and plays
/// the shot through the shot driver as a person would, with an aiming error set by `Global::aiLevel`.
///
/// Positions are physics units (pixels / 32) unless stated otherwise. The table must be ready when the player
/// is built, and owns every ball that a shot points to.
class PlayerAI : public Player {
public:
    /// One image of a ball in the table's mirrors.
    struct BallMirror {
        Ball* ball = nullptr;
        engine::Vec2 pos;
    };

    /// Where a ball is sent when the cue ball is placed for a pot. Entries 3 and 5 are the top left and the
    /// top right corner, the other way round from the pocket mouths.
    static inline std::array<engine::Vec2, Calc::kPocketCount> _pocket{};

    explicit PlayerAI(GameScene* scene);

    // --- The turn

    void attack() override;
    PlayerType getPlayerType() const override;
    /// Also abandons a turn that is still being played.
    void clear() override;
    /// Places the cue ball if it is in hand and chooses the shot, without aiming error. The result can go
    /// straight to any player's `shotBall`.
    GoodShot planShot();
    virtual GoodShot aim();
    virtual void makeForceAndShotPoint(GoodShot* shot);
    virtual void makeNoise(GoodShot* shot);
    /// Fills `out` with `count` directions from `from` to `to`, in the order in which the pot test tries
    /// them.
    virtual void sortArray(double from, double to, double* out, int count);
    void clearGoodShot();

    // --- Searches. Each appends to its list of candidates and returns the best, or the empty shot.

    GoodShot directAim();
    GoodShot combination();
    GoodShot combination3();
    GoodShot touch();
    GoodShot reflectToTouch();
    GoodShot randomAim();
    /// Sends the cue ball into a pocket, or anywhere when it fits into none.
    GoodShot killSelf();

    // --- Tests of one shot. On success they fill in `aimPoint`, `cut` and `distance`. `ignore` is no
    // obstacle.

    /// Whether the striker can pot the object ball through the mouth between the two points.
    bool canShot(const Ball& striker, const Ball& object, engine::Vec2 mouthStart, engine::Vec2 mouthEnd,
                 GoodShot* shot, Ball* ignore);
    /// Whether the striker can send the object ball straight to the target. `shot` may be null. With `near`,
    /// an object ball that almost covers the target counts as a full hit.
    static bool canShot(GameScene* scene, const Ball& striker, const Ball& object, engine::Vec2 target,
                        GoodShot* shot, bool near, Ball* ignore);
    bool canShot(const Ball& striker, const Ball& object, engine::Vec2 target, GoodShot* shot, bool near,
                 Ball* ignore);
    /// Whether the striker can touch the target, turning the line aside of the balls in the way. `angle` and
    /// `depth` are the turn and the number of turns so far. `shot` may be null.
    static bool avoidBlock(GameScene* scene, const Ball& striker, const Ball& target, GoodShot* shot,
                           double angle = 0, int depth = 0);

    // --- Mirrors. A side is -1 for the left or bottom cushion, 1 for the right or top one, 0 for neither.

    void createAllMirrors();
    void createMirrors(int sideX, int sideY);
    engine::Vec2 createMirrorForPos(engine::Vec2 point, int sideX, int sideY) const;

    // --- Ball in hand

    /// Pixels; (0, 0) when there is no good spot.
    static engine::Vec2 getMainBallPlacePos(GameScene* scene, const std::vector<Ball*>& targets);
    engine::Vec2 getMainBallPlacePos();
    static void placeMainBall(GameScene* scene, const std::vector<Ball*>& targets);
    void placeMainBall();
    /// Whether a ball at the point would lie too near a cushion or a ball other than `self`.
    static bool isOverlap(engine::Vec2 point, GameScene* scene, Ball* self);
    bool isOverlap(engine::Vec2 point);
    /// The nearest place that the rule allows for the cue ball. Pixels.
    static engine::Vec2 getCorrectSpotPos(engine::Vec2 point, GameScene* scene);

    // --- Drawings of shots on the table, for debugging

    engine::Shapes* getDrawNode();
    void drawGoodShot(const GoodShot& shot, engine::ColorF color);
    void drawGoodShot(const std::vector<GoodShot>& shots);
    void drawGoodShot();

protected:
    CueBall* cueBall() const;
    bool isTarget(const Ball* ball) const;
    /// Gives the cue its look and takes the controls from the person.
    void takeCue(int cueId, int longSightLength);
    /// A snooker colour has to be potted directly.
    bool mayPlayCombinations() const;
    /// The little side spin that no stroke is free of.
    static float strayEnglish();
    /// The backspin that stops the cue ball after `travelPixels`; it can fall below -1.
    static float stunSpin(float force, float travelPixels);
    /// Evenly spaced values, those nearest to `favourite` first.
    static void spreadAround(double favourite, double from, double to, double* out, int count);

    /// A hair less than the true radius.
    float _ballRadius = 0;
    /// Where the centre of a striking ball may be aimed.
    engine::Rect _innerArea;
    Calc::PocketMouths _pocketMouth{};
    std::vector<GoodShot> _directShots;
    std::vector<GoodShot> _comboShots;
    std::vector<GoodShot> _touchShots;
    std::vector<GoodShot> _cushionShots;
    std::vector<BallMirror> _ballMirrors;
    std::vector<BallMirror> _targetMirrors;
    std::vector<Calc::Mouth> _mouthMirrors;
    /// The area that ball centres reach; its sides are the mirrors.
    engine::Rect _cushionArea;

private:
    GoodShot fallbackShot();
    const std::vector<Ball*>& pottableBalls() const;
    /// Passes on every pot of one of the objects that the striker has, as a direct shot.
    template <class Visit>
    void forEachPot(const Ball& striker, const std::vector<Ball*>& objects, Visit visit);
    void addThreeBallChains(Ball* middle, const GoodShot& pot);
    bool cueBallWouldDrop(engine::Vec2 striker, engine::Vec2 ghost, engine::Vec2 object) const;

    /// The shot being played. The turn's animations watch it, so dropping it disarms them.
    std::shared_ptr<GoodShot> playing_;
};
