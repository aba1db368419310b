/*
 * Sets up a Box2D world and fills it with the table and the balls. createTable makes a static
 * chain for the cushion and a static sensor for each pocket, while createBallBody adds one moving
 * circle per call. Contacts go to a single listener, which holds the callbacks set through this
 * class. Table measurements arrive in pixels and are converted before they reach Box2D, but
 * createBallBody takes its radius in metres.
 */
#include "Classes/table/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/state/Global.h"
#include "Classes/table/Box2dVec.h"
#include "Classes/table/Calc.h"
#include "Classes/table/CollisionListener.h"
#include "Classes/table/Units.h"

namespace {

// Box2D damps per second: at 0.7 a rolling ball keeps about half its speed after one second.
constexpr float kBallDamping = 0.7f;
constexpr float kBallRestitution = 0.9f;
constexpr float kCushionFriction = 0.3f;
constexpr float kCushionRestitution = 0.8f;
/// The cushion is of every category, so that it alone still meets a ball that is sinking.
constexpr uint16 kCushionCategories = 0xFFFF;
// Box2D never lets two fixtures with the same negative group collide. Balls keep group 0, so
// against them the category and mask bits decide.
constexpr int16 kTableGroup = -1;

b2Body* createCushion(b2World& world, const Calc::CushionVertices& vertices) {
    // A chain collides on its right-hand side only, so it must run clockwise round the balls.
    std::array<b2Vec2, std::tuple_size_v<Calc::CushionVertices>> clockwise;
    std::transform(vertices.rbegin(), vertices.rend(), clockwise.begin(),
                   [](engine::Vec2 vertex) { return toBox2d(toMetres(vertex)); });
    b2ChainShape chain;
    // The chain copies the vertices and joins the last to the first, and the fixture later clones
    // the chain. Both locals may therefore end with this function.
    chain.CreateLoop(clockwise.data(), static_cast<int32>(clockwise.size()));

    b2FixtureDef fixture;
    fixture.shape = &chain;
    fixture.friction = kCushionFriction;
    fixture.restitution = kCushionRestitution;
    fixture.filter.categoryBits = kCushionCategories;
    fixture.filter.groupIndex = kTableGroup;

    // A default definition is a static body at the origin, so the chain's vertices are world
    // positions as well.
    const b2BodyDef definition;
    b2Body* body = world.CreateBody(&definition);
    body->CreateFixture(&fixture);
    return body;
}

b2Body* createPocket(b2World& world, engine::Vec2 centre) {
    b2CircleShape circle;
    // Two circles touch when their centres are as far apart as their radii added together. Taking
    // off the ball's radius makes contact begin when the ball's centre is kPocketReach away: a
    // reach of 30 and a ball of 10 give a sensor of 20.
    circle.m_radius = toMetres(Calc::kPocketReach - Global::poolConfig.ballRadius);

    b2FixtureDef fixture;
    fixture.shape = &circle;
    // A sensor reports the contact without pushing the ball back.
    fixture.isSensor = true;
    fixture.filter.groupIndex = kTableGroup;

    b2BodyDef definition;
    definition.position = toBox2d(toMetres(centre));
    b2Body* body = world.CreateBody(&definition);
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

Physics::Physics()
    : listener(std::make_unique<CollisionListener>()), world(std::make_unique<b2World>(b2Vec2{0, 0})) {
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);
    // The world keeps only a bare pointer. The listener is declared before the world, so it is
    // destroyed after it.
    world->SetContactListener(listener.get());
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Physics::~Physics() = default;

void Physics::createTable() {
    removeTable();
    Calc::CushionVertices vertices;
    Calc::PocketCentres centres;
    Calc::createTable(vertices, centres);

    cushionBody = createCushion(*world, vertices);
    cushionKind_.attachTo(cushionBody);
    for (const engine::Vec2 centre : centres) {
        pocketBodies.push_back(createPocket(*world, centre));
        pocketKind_.attachTo(pocketBodies.back());
    }
}

// Resetting the pointers makes a second call harmless, and createTable relies on that for its
// first build. Box2D forbids destroying bodies during a step, so this must not run from a contact
// callback.
void Physics::removeTable() {
    if (cushionBody) world->DestroyBody(cushionBody);
    for (b2Body* pocket : pocketBodies) world->DestroyBody(pocket);
    cushionBody = nullptr;
    pocketBodies.clear();
}

b2Body* Physics::createBallBody(float radius) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    // Without this, Box2D checks fast movement only against static bodies, and a hard-struck ball
    // could pass through another.
    definition.bullet = true;
    definition.linearDamping = kBallDamping;
    definition.angularDamping = kBallDamping;

    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0;
    fixture.restitution = kBallRestitution;
    // Density times area is 1, so the mass stays the same whatever the radius.
    fixture.density = 1 / (b2_pi * radius * radius);

    b2Body* body = world->CreateBody(&definition);
    body->CreateFixture(&fixture);
    ballBodies.push_back(body);
    return body;
}

void Physics::setBallCushionCallback(std::function<void(Ball*)> callback) {
    listener->ballCushionCallback = std::move(callback);
}

void Physics::setBallBallCallback(std::function<void(Ball*, Ball*)> callback) {
    listener->ballBallCallback = std::move(callback);
}

void Physics::setBallPottedCallback(std::function<void(Ball*)> callback) {
    listener->ballPottedCallback = std::move(callback);
}
