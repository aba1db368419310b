#pragma once

#include <vector>

#include "Classes/ui/MyWidget.h"

namespace engine {
class ProgressSprite;
class TouchListener;
}  // namespace engine

/// The power bar: dragging down it draws the cue back, and letting go strikes. The force itself is the shot
/// driver's, which echoes it here.
class ForceBar : public MyWidget {
public:
    static ForceBar* create();
    bool init() override;

    /// The force for a point of the filling bar: 0 at its top, 100 at its bottom.
    float calcForce(engine::Vec2 point) const;
    /// Only shows the force.
    void setForce(float force);
    float getForce() const;
    /// A drag in progress ends as if let go, so it strikes.
    void setEnabled(bool enabled);
    bool isEnabled() const;
    /// A second, level gauge on `host`, which shows while the bar is dragged.
    engine::Node* getOrCreateTips(engine::Node* host);

    bool bTouching = false;

private:
    void createUI();
    void bindTouchEvent();
    void release();
    void showTips(bool shown);

    engine::ProgressSprite* progress_ = nullptr;
    engine::TouchListener* listener_ = nullptr;
    std::vector<engine::Ptr<engine::Node>> tips_;
};
