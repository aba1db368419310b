#pragma once

class b2Body;

enum class BodyType { Ball = 0, Pocket = 1, Cushion = 2 };

/// What a body of the physics world is. Every body carries one as its user data; a ball's is the Ball.
class TableBody {
public:
    explicit TableBody(BodyType type = BodyType::Ball) : bodyType_(type) {}

    BodyType getBodyType() const { return bodyType_; }
    void setBodyType(BodyType type) { bodyType_ = type; }

    /// Makes this the body's user data. It must outlive every step of that body's world.
    void attachTo(b2Body* body);
    /// Null for a body without user data.
    static TableBody* of(b2Body* body);
    static bool is(b2Body* body, BodyType type);

private:
    BodyType bodyType_;
};
