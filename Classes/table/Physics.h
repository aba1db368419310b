#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Classes/table/TableBody.h"

class b2World;
class Ball;
class CollisionListener;

/// The table as a rigid-body world seen from above: one cushion chain, six pocket sensors and balls of 1 kg.
/// It works in metres (see Units.h) and owns every body. The Table steps it.
class Physics {
public:
    Physics();
    ~Physics();

    /// Builds cushion and pockets for the current rule, in place of any earlier ones. The balls stay.
    void createTable();
    /// The body lives as long as the world.
    b2Body* createBallBody(float radius);

    void setBallCushionCallback(std::function<void(Ball*)> callback);
    void setBallBallCallback(std::function<void(Ball*, Ball*)> callback);
    void setBallPottedCallback(std::function<void(Ball*)> callback);

    std::unique_ptr<CollisionListener> listener;
    std::unique_ptr<b2World> world;
    b2Body* cushionBody = nullptr;
    std::vector<b2Body*> pocketBodies;
    std::vector<b2Body*> ballBodies;

private:
    void removeTable();

    TableBody cushionKind_{BodyType::Cushion};
    TableBody pocketKind_{BodyType::Pocket};
};
