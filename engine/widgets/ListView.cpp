/*
 * Scrolls a row or column of items by moving one inner container, with a single number, `offset_`,
 * as the scroll position. Changes to items or settings only mark the layout as stale; it is redone
 * at the next draw, or sooner when a caller needs current sizes. Drags, coasting after a release
 * and timed scrolls all end in `setOffset`, which moves the container and the bar and then calls
 * `onScroll`. Touches on the list and on widgets inside it meet in `followTouch`.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/widgets/ScrollBar.h"

namespace engine {
namespace {

/// How far a touch moves along the list before it is a drag rather than a click.
constexpr float kDragThreshold = 10;
/// The share of a drag that moves content which is already past its end.
constexpr float kOverscrollGrip = 0.4f;
/// Each tick of a drag gives this share of the speed that a release flings with.
constexpr float kSpeedSmoothing = 0.4f;
// Speeds are in points a second; below the lower one a coasting list may come to rest.
constexpr float kMaxSpeed = 4000;
constexpr float kRestSpeed = 12;
// Rates of exponential decay, per second.
constexpr float kFriction = 3.5f;
constexpr float kOverscrollFriction = 30;
constexpr float kSpring = 12;

constexpr const char* kMotionKey = "motion";

}  // namespace

ListView::ListView() : inner_(Node::create()), bar_(make<ScrollBar>()) {
    inner_->setCascadeOpacity(true);
    inner_->setCascadeColor(true);
    addPart(inner_, 0);
    addPart(bar_, 1);
    setClipping(true);
    setTouchEnabled(true);
}

void ListView::setDirection(Direction direction) {
    direction_ = direction;
    requestLayout();
}

void ListView::setItemMargin(float margin) {
    margin_ = margin;
    requestLayout();
}

void ListView::setScrollBarEnabled(bool enabled) {
    bar_->setEnabled(enabled);
}

void ListView::setScrollBarAutoHide(bool autoHide) {
    bar_->setAutoHide(autoHide);
}

void ListView::setScrollBarColor(Color color) {
    bar_->setColor(color);
}

void ListView::setSize(Size size) {
    Panel::setSize(size);
    requestLayout();
}

// The item model is not carried over either, so `addDefaultItem` does nothing on the copy until it
// is given one.
ListView* ListView::emptyCopy() const {
    ListView* twin = create();
    twin->copyPlaceAndTint(*this);
    twin->setSize(size());
    twin->setClipping(isClipping());
    twin->setDirection(direction_);
    twin->setItemMargin(margin_);
    twin->setBounce(bounce_);
    twin->setScrollBarEnabled(bar_->isEnabled());
    twin->setScrollBarAutoHide(bar_->isAutoHiding());
    twin->setScrollBarColor(bar_->color());
    return twin;
}

Node* ListView::item(int index) const {
    return index >= 0 && index < itemCount() ? items_[index].get() : nullptr;
}

void ListView::addItem(Node* item) {
    if (!item) return;
    items_.emplace_back(item);
    inner_->addChild(item);
    requestLayout();
}

void ListView::addDefaultItem() {
    if (makeItem_) addItem(makeItem_());
}

void ListView::removeItem(int index) {
    // An index outside the list ends here, which also makes `removeLastItem` harmless on an empty
    // list, where it passes -1.
    Node* removed = item(index);
    if (!removed) return;
    inner_->removeChild(removed);
    items_.erase(items_.begin() + index);
    requestLayout();
}

void ListView::removeAllItems() {
    while (!items_.empty()) removeLastItem();
}

Node* ListView::innerContainer() {
    layOutIfStale();
    return inner_;
}

Size ListView::innerSize() {
    return innerContainer()->size();
}

Vec2 ListView::innerPosition() {
    return innerContainer()->position();
}

void ListView::scrollToPercent(float percent, float seconds, bool attenuated) {
    // The layout has to be current before `maxOffset` is read. With 1000 points of content in a
    // view of 400, 50 percent is an offset of 300.
    layOutIfStale();
    scrollToOffset(maxOffset() * percent / 100, seconds, attenuated);
}

void ListView::scrollToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor, float seconds) {
    const Node* target = item(index);
    if (!target) return;
    layOutIfStale();
    const Rect box = target->bounds();
    const Vec2 wanted =
        size().at(viewAnchor.x, viewAnchor.y) - (box.origin() + box.size().at(itemAnchor.x, itemAnchor.y));
    // Solves the placement in `setOffset` for the offset. With a view of 400 and content of 1000,
    // an item whose top is at y 600 goes to the view's top when the container is at 400 - 600 =
    // -200, so the offset is -200 + 600 = 400.
    scrollToOffset(isVertical() ? wanted.y + maxOffset() : -wanted.x, seconds, true);
}

float ListView::scrollStillToCome() const {
    // `glideEnd_` keeps its old value after a scroll, so it counts only while an action runs.
    return inner_->hasActions() ? glideEnd_ - offset_ : 0;
}

void ListView::onDraw() {
    layOutIfStale();
}

void ListView::handleTouch(TouchPhase phase) {
    followTouch(phase, *this);
}

void ListView::followTouch(TouchPhase phase, Widget& source) {
    // Widgets that do not swallow share a touch; the one in front speaks for them all.
    const Widget* leader = touchSource_.get();
    // A second widget cannot take over while the leader is still pressed. A new touch also stops
    // any scroll under way.
    if (phase == TouchPhase::Began && !(leader && leader->isPressed())) {
        touchSource_ = &source;
        dragging_ = false;
        stopScrolling();
    }
    if (touchSource_.get() != &source || phase == TouchPhase::Began) return;

    if (phase == TouchPhase::Moved) {
        drag(source.touch());
        return;
    }
    touchSource_ = {};
    // This runs after a plain click too; the speed is then 0 and the first tick of `coast` ends
    // the motion.
    release();
    if (phase == TouchPhase::Ended) reportItemClick(source);
}

void ListView::drag(const Touch& touch) {
    if (!isEnabled() || !isTouchEnabled()) return;
    layOutIfStale();
    // Distances are measured in the list's own space, so its scale does not matter. Up in a column
    // and left in a row count as positive, as both raise the offset.
    const auto along = [this](Vec2 from, Vec2 to) {
        const Vec2 moved = toLocal(to) - toLocal(from);
        return isVertical() ? moved.y : -moved.x;
    };
    if (!dragging_) {
        if (std::abs(along(touch.start, touch.location)) < kDragThreshold) return;
        dragging_ = true;
        inner_->schedule(kMotionKey, {}, [this, last = offset_](float seconds) mutable {
            // A steady 600 points a second reads as 240 after one tick and 384 after two. Ticks
            // without movement pull the speed back towards 0, so holding still before letting go
            // prevents a fling.
            speed_ += ((offset_ - std::exchange(last, offset_)) / seconds - speed_) * kSpeedSmoothing;
        });
    }
    // Only the latest movement counts, so the content does not jump by the threshold when the drag
    // begins.
    const float step = along(touch.previous, touch.location);
    const float wanted = offset_ + step * (offset_ == clamped(offset_) ? 1 : kOverscrollGrip);
    setOffset(bounce_ ? wanted : clamped(wanted));
    bar_->flash();
}

void ListView::release() {
    dragging_ = false;
    speed_ = std::clamp(speed_, -kMaxSpeed, kMaxSpeed);
    inner_->schedule(kMotionKey, {}, [this](float seconds) { coast(seconds); });
}

// One tick of motion after a release. The exponentials make the decay independent of the tick's
// length. Resting 20 points past an end, a tick of 1/60 second leaves 20 * exp(-0.2), about 16.4.
void ListView::coast(float seconds) {
    float offset = offset_ + speed_ * seconds;
    const float excess = offset - clamped(offset);
    speed_ *= std::exp(-(excess == 0 ? kFriction : kOverscrollFriction) * seconds);
    offset = clamped(offset) + (bounce_ ? excess * std::exp(-kSpring * seconds) : 0);
    // The list rests only when it is slow and less than a point past an end; it then snaps exactly
    // into range.
    if (std::abs(speed_) < kRestSpeed && std::abs(excess) < 1) {
        offset = clamped(offset);
        stopScrolling();
    }
    if (offset == offset_) return;
    setOffset(offset);
    bar_->flash();
}

void ListView::reportItemClick(const Node& source) {
    const Node* node = &source;
    while (node && node->parent() != inner_) node = node->parent();
    // For a click on the list itself the climb ends at null, which is never among the items, so
    // nothing is reported.
    const auto found = std::ranges::find(items_, node, &Ptr<Node>::get);
    if (found != items_.end()) notify(onItemClick, static_cast<int>(found - items_.begin()));
}

void ListView::layOutIfStale() {
    // The flag is cleared first because `setOffset` below calls `onScroll`, and a handler that
    // asks for `innerSize` would otherwise start the layout again.
    if (!std::exchange(layoutStale_, false)) return;
    // Starting at minus one margin leaves gaps only between items: three of 100 with a margin of
    // 10 give -10 + 330 = 320.
    float length = items_.empty() ? 0 : -margin_;
    for (const Node* item : items_) length += lengthOf(item->bounds().size()) + margin_;
    // Content is at least as long as the view, so a short list starts at the top instead of the
    // bottom.
    length = std::max(length, lengthOf(size()));
    inner_->setSize(isVertical() ? Size{size().width, length} : Size{length, size().height});

    float start = 0;
    for (Node* item : items_) {
        const Rect box = item->bounds();
        const Vec2 corner =
            isVertical() ? Vec2{0, length - start - box.height} : Vec2{start, size().height - box.height};
        // A node's position need not be the corner of its box, so the distance between the two is
        // kept.
        item->setPosition(corner + (item->position() - box.origin()));
        start += lengthOf(box.size()) + margin_;
    }
    // The container's place depends on the content's length, so even an unchanged offset must be
    // applied again.
    setOffset(clamped(offset_));
}

float ListView::maxOffset() const {
    return std::max(lengthOf(inner_->size()) - lengthOf(size()), 0.0f);
}

float ListView::clamped(float offset) const {
    return std::clamp(offset, 0.0f, maxOffset());
}

void ListView::setOffset(float offset) {
    offset_ = offset;
    // With y up, a column starts below zero: if the offset can reach 600, the container's y runs
    // from -600 to 0.
    inner_->setPosition(isVertical() ? Vec2{0, offset - maxOffset()} : Vec2{-offset, 0});
    bar_->place(size(), isVertical(), lengthOf(inner_->size()), offset);
    notify(onScroll);
}

void ListView::scrollToOffset(float offset, float seconds, bool attenuated) {
    stopScrolling();
    // NaN would pass through the clamp unchanged and stay in `offset_`.
    if (std::isnan(offset)) return;
    if (seconds <= 0) {
        setOffset(clamped(offset));
        return;
    }
    glideEnd_ = clamped(offset);
    const Action glide = act::tween(seconds, offset_, glideEnd_, [this](float value) {
        // The range is checked at every step, since the content may shrink while the scroll runs.
        setOffset(clamped(value));
        bar_->flash();
    });
    inner_->run(attenuated ? act::eased(ease::settle(5), glide) : glide);
}

void ListView::stopScrolling() {
    speed_ = 0;
    // This ends every action on the container, including those that a caller started through
    // `innerContainer`.
    inner_->stopAllActions();
    inner_->unschedule(kMotionKey);
}

}  // namespace engine
