#pragma once

#include <glm/fwd.hpp>

#include <array>
#include <string>

#include "Classes/table/BallNum.h"
#include "Classes/table/TableBody.h"
#include "Classes/table/Units.h"
#include "engine/render/Sprite.h"

class Physics;

/// One ball: a sprite shaded as a lit, rolling sphere and tied to a body of the physics world. Its shadow,
/// highlight and target ring are siblings of the sprite, so that they sort among those of the other balls.
///
/// Positions are play-area pixels. The scene owns the ball and the world owns its body.
class Ball : public engine::Sprite, public TableBody {
public:
    /// The lamp over the table, and its height.
    static constexpr engine::Vec2 kLightPos{447, 220};
    static constexpr float kLightHeight = 1200;

    /// Null when the picture is missing.
    static Ball* create(BallNum number, float radius, engine::Vec2 position, Physics* physics);
    /// A ball of number 1 with a picture of its own.
    static Ball* create(const std::string& file, float radius, engine::Vec2 position, Physics* physics);
    /// Null for a body that is no ball.
    static Ball* of(b2Body* body);
    /// The impulse that one rad/s of roll is worth.
    static float impulsePerRoll();

    void onEnter() override;

    // --- Place and motion

    /// Moves sprite and body; the body forgets what it touched. Not for use inside a step of the world.
    void setBallPosition(engine::Vec2 position);
    /// Where the ball is drawn, in metres.
    engine::Vec2 getBodyPosition() const { return toMetres(position()); }
    void setRadius(float pixels);
    b2Body* createPhysicsBody();
    /// Follows the body, spends the roll and stops a ball that has become slow. For an awake body.
    void update(float seconds) override;
    /// Turns the picture by the way that the gutter has moved the ball.
    void updateBasket(float seconds);

    // --- Look

    void setProgram();
    void setTexture(const std::string& file);
    /// Turns the picture further: radians about the y, the x and the z axis.
    void setRoll(float aboutY, float aboutX, float aboutZ);
    void setRoll(const glm::quat& turn);
    /// A sunk ball is drawn under the table's picture.
    virtual void setOrder(bool sunk);
    virtual void addOns(engine::Node* layer);
    /// Brings shadow, highlight and ring to the ball.
    virtual void updateLight();
    /// Null is the ball layer of the match's table.
    void changeParent(engine::Node* layer);

    void showTargetHint(bool animated);
    void hideTargetHint();
    void setTargetHintVisible(bool visible);

    // --- Leaving the table and coming back

    /// The ball has reached a pocket: it sinks, and half a second later it is in the gutter.
    void pot();
    /// Takes the ball off the table at once.
    void hide();
    void addToBasket();
    /// Back at `homePos` and at rest, from any state.
    void reset();
    /// Shows a ball that is off the table as a ghost that collides with nothing.
    void setVirtual(engine::Vec2 position);
    void quitUnreal(engine::Vec2 position);
    void turnAtRandom();

    Physics* physics = nullptr;
    b2Body* body = nullptr;
    BallNum number = kCueBallNum;
    bool bOnTable = true;  ///< Still true while the ball sinks.
    engine::Vec2 homePos;
    /// Top or back spin beyond natural rolling, in rad/s, pointing the way that it drives the ball.
    engine::Vec2 roll;
    float radius = 0;
    engine::Vec2 lightPos = kLightPos;  ///< In the parent's space.
    std::string textureFile;
    engine::Ptr<engine::Sprite> shadow;
    engine::Ptr<engine::Sprite> highlight;
    engine::Ptr<engine::Sprite> targetHint;

protected:
    bool setUp(const std::string& file, BallNum ballNumber, float pixels, engine::Vec2 position,
               Physics* world);
    void draw(engine::Renderer& renderer, const engine::Transform& toScreen) override;

private:
    enum class Look { Lit, Sunk, Hidden };
    /// What the body collides with, as a mask of fixture categories.
    enum class Collides : std::uint16_t { Nothing = 0, CushionOnly = 0x0002, Everything = 0xFFFF };

    void setCollides(Collides mask);
    void spendRoll(float seconds);
    engine::Vec2 drawnSpin(engine::Vec2 velocity, bool hadRoll) const;
    /// The unit vector from the ball to the lamp.
    std::array<float, 3> towardsLight() const;
    void stop();
    void sink();
    void setLook(Look look);
    void setGhostly(bool ghostly);

    std::array<float, 4> orientation_{1, 0, 0, 0};  ///< A quaternion: w, x, y, z.
    engine::Vec2 lastRailPos_;
    float brightness_ = 0;
};
