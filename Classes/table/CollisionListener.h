#pragma once

#include <box2d/b2_world_callbacks.h>

#include <functional>

class Ball;

/// Gives the contacts of the physics world their meaning: a pot, a cushion contact or a click of two balls,
/// each with its sound, its effect on spin and its report. It runs inside a step of the world, where no
/// body may be made, moved or disabled.
class CollisionListener : public b2ContactListener {
public:
    /// The shot driver also calls it, for contacts that were touching before the shot.
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void pot(b2Body* body);
    /// Turns half of the cue ball's roll into a push, which makes it follow or draw. Other balls have none.
    static void applyRoll(b2Body* body);

    std::function<void(Ball*)> ballCushionCallback;
    std::function<void(Ball*, Ball*)> ballBallCallback;
    std::function<void(Ball*)> ballPottedCallback;

    /// The table sets it for the first step of a shot.
    bool bFirstStep = false;

private:
    void meetCushion(b2Contact& contact, Ball& ball);
    void meetBalls(Ball& a, Ball& b);
};
