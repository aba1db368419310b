#pragma once

#include "engine/scene/Node.h"

class LineNode;

/// The aiming line: from the cue ball to a ghost ball at the first contact, and the short lines along which
/// the cue ball and the ball it meets go on. Its origin is the cue ball's centre.
class SightLine : public engine::Node {
public:
    static SightLine* create();
    bool init() override;

    /// The ghost ball is red for a `wrongTarget`.
    void setPara(engine::Vec2 ghost, float radius, engine::Vec2 cueBallDir, float cueBallLen,
                 engine::Vec2 objectDir, float objectLen, bool wrongTarget);

private:
    LineNode* lines_ = nullptr;
};
