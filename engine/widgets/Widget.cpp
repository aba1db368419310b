/*
 * Turns raw touches into a pressed state, phases and clicks. The listener calls beginTouch,
 * moveTouch and endTouch; each stores the touch, tells the enclosing list, updates the pressed
 * state and then reports the phase. The list is looked up once, when the touch begins, and let go
 * when it ends or is abandoned.
 */
#include "engine/widgets/Widget.h"

#include "engine/input/EventHub.h"
#include "engine/widgets/ListView.h"

namespace engine {

Widget::Widget() {
    setAnchor({0.5f, 0.5f});
    setCascadeOpacity(true);
    setCascadeColor(true);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Set directly, since refreshLook follows in any case.
    if (!enabled) pressed_ = false;
    refreshLook();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshLook();
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled && !listener_) {
        listener_ = events().listenToTouches(this);
        // setSwallowTouches may have been called before there was a listener.
        listener_->swallows = swallows_;
        listener_->onBegan = [this](const Touch& touch) { return beginTouch(touch); };
        listener_->onMoved = [this](const Touch& touch) { moveTouch(touch); };
        listener_->onEnded = [this](const Touch& touch) { endTouch(touch, true); };
        listener_->onCancelled = [this](const Touch& touch) { endTouch(touch, false); };
    }
    if (listener_) listener_->setEnabled(enabled);
    if (!enabled) abandonTouch();
}

void Widget::setSwallowTouches(bool swallow) {
    swallows_ = swallow;
    if (listener_) listener_->swallows = swallow;
}

bool Widget::takesTouchAt(Vec2 worldPoint) const {
    if (!isTouchEnabled() || !isVisibleInTree() || !containsWorldPoint(worldPoint)) return false;
    // The walk starts at the widget itself. A button half scrolled out of a clipping ancestor
    // takes touches only on the half in view, and one disabled ancestor widget is enough to refuse
    // them.
    for (const Node* node = this; node; node = node->parent()) {
        if (node->isClipping() && !node->containsWorldPoint(worldPoint)) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->enabled_) return false;
    }
    return true;
}

void Widget::onExit() {
    abandonTouch();
    Node::onExit();
}

bool Widget::beginTouch(const Touch& touch) {
    if (!takesTouchAt(touch.location)) return false;
    touch_ = touch;
    list_ = enclosingList();
    if (ListView* list = list_.get()) list->followTouch(TouchPhase::Began, *this);
    setPressed(true);
    report(TouchPhase::Began);
    return true;
}

void Widget::moveTouch(const Touch& touch) {
    touch_ = touch;
    ListView* list = list_.get();
    // The list hears of the move first, so isDragging below already takes it into account. A
    // finger that slides off releases the widget, and sliding back presses it again unless the
    // list is dragging.
    if (list) list->followTouch(TouchPhase::Moved, *this);
    setPressed(takesTouchAt(touch.location) && !(list && list->isDragging()));
    report(TouchPhase::Moved);
}

void Widget::endTouch(const Touch& touch, bool lifted) {
    touch_ = touch;
    // Worked out before setPressed(false), which clears the flag it reads.
    const bool clicked = lifted && pressed_ && takesTouchAt(touch.location);
    const TouchPhase phase = clicked ? TouchPhase::Ended : TouchPhase::Cancelled;
    setPressed(false);
    // list_ is emptied before the call, so an abandonTouch set off by it cannot tell the list a
    // second time.
    if (ListView* list = std::exchange(list_, {}).get()) list->followTouch(phase, *this);
    report(phase);
    if (clicked) notify(onClick);
}

void Widget::report(TouchPhase phase) {
    handleTouch(phase);
    notify(onTouch, phase);
}

void Widget::setPressed(bool pressed) {
    // The look is refreshed only on a real change, not on each move.
    if (std::exchange(pressed_, pressed) != pressed) refreshLook();
}

void Widget::abandonTouch() {
    setPressed(false);
    // Without a touch in progress list_ is empty, and nothing is sent.
    if (ListView* list = std::exchange(list_, {}).get()) list->followTouch(TouchPhase::Cancelled, *this);
}

ListView* Widget::enclosingList() const {
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* list = dynamic_cast<ListView*>(node)) return list;
    }
    return nullptr;
}

}  // namespace engine
