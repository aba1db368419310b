/*
 * Derives the whole layout of a row of items from one fractional number, `centredIndex_`. Jumps,
 * drags and tweens change it through `moveTo`, whose `updatePosition` then places the items,
 * slides the indicator's marker and reports a new nearest index. A touch runs from `beginTouch`
 * through `drag` to `clickItem` or `inertia`, as `maybeClick_` decides. `init` must come before
 * the first item, since adding one also updates the indicator.
 */
#include "Classes/scenes/MyListView.h"

#include <algorithm>
#include <cmath>

#include "Classes/scenes/MyPageViewIndicator.h"
#include "engine/core/Clock.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr Color kDotColor{64, 64, 75};
constexpr int kIndicatorZOrder = 1000;
constexpr float kScrollSeconds = 0.4f;
/// How far an item recedes for each point that it is off the centre.
constexpr float kDepthPerPoint = -0.2f;
/// An item this many places from the centre has faded out.
constexpr float kFadeDistance = 1.5f;
/// The mouse's moves queue up while a frame is drawn and arrive together, so a shorter span tells no speed.
constexpr double kLeastSpeedSpan = 0.015;

}  // namespace

bool MyListView::init() {
    if (!Node::init()) return false;
    indicator = engine::create<MyPageViewIndicator>();
    indicator->setIndicatorColor(kDotColor);
    addChild(indicator, kIndicatorZOrder);
    bindTouchEvent();
    return true;
}

void MyListView::pushBackItem(Node* item, Callback onClick) {
    addChild(item);
    items.push_back(item);
    itemCallbacks_[item] = std::move(onClick);
    indicator->reset(items.size());
}

void MyListView::removeItem(Node* item) {
    removeChild(item);
    std::erase(items, item);
    itemCallbacks_.erase(item);
}

Node* MyListView::getItem(int index) const {
    return items.empty() ? nullptr : items[std::clamp(index, 0, lastItemIndex())];
}

int MyListView::getCurrentIndex() const {
    // Unlike rounding, this keeps to the first item while the list is pulled well past its start.
    return static_cast<int>(std::trunc(centredIndex_ + 0.5f));
}

float MyListView::getRatio() const {
    // A single item would make the divisor 0.
    return items.size() > 1 ? centredIndex_ / static_cast<float>(lastItemIndex()) : 0;
}

void MyListView::moveTo(float index) {
    centredIndex_ = index;
    updatePosition();
}

void MyListView::jumpToIndex(int index) {
    moveTo(static_cast<float>(index));
}

void MyListView::scrollToIndex(int index) {
    stopAllActions();
    run(act::tween(kScrollSeconds, centredIndex_, static_cast<float>(index),
                   [this](float at) { moveTo(at); }));
}

void MyListView::alignToItem() {
    // With no items the last index is -1; taking the maximum last still gives 0, where
    // `std::clamp` would get reversed bounds.
    scrollToIndex(std::max(0, std::min(getCurrentIndex(), lastItemIndex())));
}

void MyListView::updatePositionForTouchInc(float distance) {
    // Moving the row right brings earlier items to the centre: 50 points at a width of 100 take
    // index 2 to 1.5. Nothing bounds the result here.
    moveTo(centredIndex_ - distance / itemWidth);
}

void MyListView::updatePosition() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        Node* item = items[i];
        const float places = static_cast<float>(i) - centredIndex_;
        const float offCentre = std::abs(places) * itemWidth;
        item->setPosition(size().center() + Vec2{places * itemWidth, 0});
        if (depthEffect) {
            item->setDepth(kDepthPerPoint * offCentre);
            item->setZOrder(-static_cast<int>(offCentre));
        }
        // The floor of 0 keeps the cast in range. At 0.75 places the opacity is 255 * 0.5, cut to
        // 127.
        item->setOpacity(
            static_cast<std::uint8_t>(255 * std::max(0.0f, 1 - std::abs(places) / kFadeDistance)));
    }
    indicator->indicateByRatio(getRatio());

    const int nearest = getCurrentIndex();
    if (nearest == reportedIndex_ || !indexChangedCallback) return;
    // Stored before the call, so a callback that lays the row out again does not report the same
    // index twice.
    reportedIndex_ = nearest;
    notify(indexChangedCallback, nearest);
}

void MyListView::bindTouchEvent() {
    TouchListener* listener = events().listenToTouches(this);
    listener->onBegan = [this](const Touch& touch) { return beginTouch(touch); };
    listener->onMoved = [this](const Touch& touch) { drag(touch); };
    listener->onEnded = listener->onCancelled = [this](const Touch& touch) {
        if (maybeClick_) {
            clickItem(touch);
        } else {
            inertia();
        }
        touching_ = false;
    };
}

bool MyListView::beginTouch(const Touch& touch) {
    const bool farOutside = centredIndex_ < -1 || centredIndex_ > static_cast<float>(items.size());
    if (touching_ || farOutside || !isVisibleRecursive() || !containsWorldPoint(touch.location)) return false;
    touching_ = maybeClick_ = true;
    spanStart_ = clock::monotonicSeconds();
    velocity_ = spanDistance_ = 0;
    // The touch catches a row that is still running; otherwise its tween and the drag would both
    // move it.
    stopAllActions();
    return true;
}

void MyListView::drag(const Touch& touch) {
    if (maybeClick_) {
        // The move that reaches the threshold only ends the click, so the row does not leap by the
        // distance covered so far. The flag then stays false until the next touch.
        maybeClick_ = std::abs(touch.location.x - touch.start.x) < clickThreshold;
        return;
    }
    const float distance = touch.delta().x * dragFactor;
    measureSpeed(distance);
    updatePositionForTouchInc(distance);
}

void MyListView::measureSpeed(float distance) {
    spanDistance_ += distance;
    const double span = clock::monotonicSeconds() - spanStart_;
    if (span < kLeastSpeedSpan) return;
    // Short moves add up until the span is long enough: 6 and 9 points over 0.02 s give 750 points
    // a second.
    velocity_ = std::exchange(spanDistance_, 0) / static_cast<float>(span);
    spanStart_ += span;
}

void MyListView::inertia() {
    const float speed = std::clamp(velocity_, -maxSpeed, maxSpeed);
    const float braking = speed > 0 ? -deceleration : deceleration;
    // The time in which the speed falls evenly to 0. From 1200 at a deceleration of 2000 it is 0.6
    // s, and the row covers 720 - 360 = 360 points, or 3.6 items of width 100.
    const float seconds = -speed / braking;
    const auto coast = [this, speed, braking, start = centredIndex_](float time) {
        moveTo(start - (speed + braking * time / 2) * time / itemWidth);
    };
    stopAllActions();
    run(act::sequence(act::tween(seconds, 0, seconds, coast), act::call([this] { alignToItem(); })));
}

void MyListView::clickItem(const Touch& touch) {
    const auto& backToFront = children();
    const auto hit = std::find_if(backToFront.rbegin(), backToFront.rend(), [&](const Node* child) {
        return child->containsWorldPoint(touch.location);
    });
    const auto item = hit == backToFront.rend() ? items.end() : std::ranges::find(items, hit->get());
    if (item != items.end()) {
        const auto index = static_cast<int>(item - items.begin());
        if (index != getCurrentIndex()) return scrollToIndex(index);
        notify(itemCallbacks_[*item]);
    }
    // The touch stopped any running scroll, perhaps between two items, so the row must settle
    // again even when nothing was hit.
    alignToItem();
}

bool isScreenPointInRect(Vec2 point, const Node* node, const Rect& rect, Vec2* hit) {
    // An empty rectangle leaves `hit` untouched; otherwise it is filled even when the point lies
    // outside.
    if (rect.size().isEmpty()) return false;
    const Vec2 local = node->toLocal(point);
    if (hit) *hit = local;
    return rect.contains(local);
}
