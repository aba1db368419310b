#pragma once

#include "engine/input/Listener.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class ListView;

/// The base of all controls: a node that does its own hit test and tells presses from clicks.
///
/// Three separate flags: *enabled* (it and the widgets below it work at all), *bright* (it does not look
/// greyed) and *touch-enabled* (it takes touches). A hidden, disabled or clipped widget takes no touch.
/// Its anchor starts at the centre, and its opacity and colour cascade.
class Widget : public Node {
public:
    Widget();
    static Widget* create() { return make<Widget>(); }

    /// Every phase of a touch that the widget took. One that ends outside it, or that turns into a drag
    /// of the list around it, is `Cancelled`.
    std::function<void(TouchPhase)> onTouch;
    /// After `onTouch` has heard `Ended`.
    Callback onClick;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isBright() const { return bright_; }
    void setBright(bool bright);
    bool isTouchEnabled() const { return listener_ && listener_->isEnabled(); }
    void setTouchEnabled(bool enabled);
    /// Whether a touch that it takes is kept from what lies behind; true at first.
    void setSwallowTouches(bool swallow);

    /// Whether a finger is down on it.
    bool isPressed() const { return pressed_; }
    /// The touch in progress, or the last one.
    const Touch& touch() const { return touch_; }
    /// Whether a touch that began at this point of the screen would be its own, if nothing lay in front.
    bool takesTouchAt(Vec2 worldPoint) const;

    void onExit() override;

protected:
    /// Enabled, bright or pressed has changed.
    virtual void refreshLook() {}
    /// The widget's own part in a touch, before `onTouch` hears of it.
    virtual void handleTouch(TouchPhase /*phase*/) {}

private:
    bool beginTouch(const Touch& touch);
    void moveTouch(const Touch& touch);
    void endTouch(const Touch& touch, bool lifted);
    void report(TouchPhase phase);
    void setPressed(bool pressed);
    void abandonTouch();
    ListView* enclosingList() const;

    Ptr<TouchListener> listener_;
    Touch touch_;
    bool enabled_ = true;
    bool bright_ = true;
    bool swallows_ = true;
    bool pressed_ = false;
    /// The list that follows this widget's touch, for as long as the touch lasts.
    Weak<ListView> list_;
};

}  // namespace engine
