/*
 * Rolls potted balls along a gutter, where they queue up behind one another, and slides the gutter
 * in and out of view. entries_ holds the balls in order of arrival, so each one has only its
 * predecessor to run into. Adding or removing a ball starts the animation; update() then moves the
 * balls until all have stopped, which ends it and lets the gutter hide. The track and the balls'
 * places depend on the place mode and are converted together when it changes.
 */
#include "Classes/table/Basket.h"

#include <algorithm>

#include "Classes/state/Global.h"
#include "Classes/state/SoundManager.h"
#include "Classes/table/Ball.h"
#include "Classes/table/Calc.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

/// The way of a ball in the picture as it is drawn: down a short curve, then along the gutter.
constexpr Vec2 kTrack[] = {{629, 70}, {629, 58}, {627, 48}, {622, 41}, {615, 35}, {606, 31}, {33, 31}};
/// Pixels a second.
constexpr float kRollSpeed = 200;
constexpr float kArrivalDistance = 0.0001f;
constexpr float kClickGain = 0.3f;

constexpr float kSlideSeconds = 0.3f;
constexpr float kLingerSeconds = 1;
constexpr float kHideMargin = 10;
/// The cosine below which a swipe counts as going against the hiding direction.
constexpr float kSwipeCosine = -0.17f;

// For an upright rail the picture is turned by a quarter and the node's width and height change
// places. hideDir is the unit vector along which the rail leaves the view. Rows are picked by the
// mode's numeric value, so their order must match the enum.
struct Placement {
    bool upright;
    bool flipped;
    Vec2 hideDir;
    int zOrder;
};

/// By PlaceMode.
constexpr Placement kPlacements[] = {
    {true, true, {1, 0}, -1},
    {true, false, {-1, 0}, -1},
    {false, false, {0, 1}, -1},
    {false, true, {0, -1}, 20},
};

void returnToTable(Ball& ball) {
    // The lamp's place is in the parent's space, so it is restored along with the parent. The
    // ball's own position is left for the caller to set, as Ball::reset() does.
    ball.changeParent(nullptr);
    ball.lightPos = Ball::kLightPos;
    ball.updateLight();
}

}  // namespace

Basket* Basket::create() {
    return engine::create<Basket>();
}

bool Basket::init() {
    if (!Node::init()) return false;
    rail_ = Sprite::fromFrame("kelto_game_basket.png");
    addChild(rail_);
    bindTouchEvent();
    setAnchor({0.5f, 0.5f});
    setPlaceMode(PlaceMode::Bottom);
    startUpdates();
    return true;
}

void Basket::setPlaceMode(PlaceMode mode) {
    const Placement& placement = kPlacements[static_cast<int>(mode)];
    const Size picture = rail_->size();
    setSize(placement.upright ? Size{picture.height, picture.width} : picture);
    setZOrder(placement.zOrder);
    hideDir_ = placement.hideDir;
    rail_->setRotation(placement.upright ? -90 : 0);
    rail_->setFlippedY(placement.flipped);
    rail_->setPosition(size().center());

    track_.clear();
    for (const Vec2 point : kTrack) track_.push_back(convertPosToPlaceMode(mode, point));
    // Balls keep their heading, since the new track has the same points in the same order.
    // placeMode_ must still hold the old mode here.
    for (const Entry& entry : entries_) {
        entry.ball->setBallPosition(convertPos(placeMode_, mode, entry.ball->position()));
    }
    placeMode_ = mode;
}

Vec2 Basket::convertPosToPlaceMode(PlaceMode mode, Vec2 point) const {
    const float height = rail_->size().height;
    switch (mode) {
        case PlaceMode::Left: return {point.y, point.x};
        case PlaceMode::Right: return {point.y, height - point.x};
        case PlaceMode::Over: return {point.x, height - point.y};
        default: return point;
    }
}

// With a rail height of 100, Right takes (30, 10) to (10, 70), and this brings it back as (100 -
// 70, 10).
Vec2 Basket::convertPosToBottomPlaceMode(PlaceMode mode, Vec2 point) const {
    // Every other mapping is its own inverse.
    if (mode == PlaceMode::Right) return {rail_->size().height - point.y, point.x};
    return convertPosToPlaceMode(mode, point);
}

Vec2 Basket::convertPos(PlaceMode from, PlaceMode to, Vec2 point) const {
    return convertPosToPlaceMode(to, convertPosToBottomPlaceMode(from, point));
}

void Basket::setAutoDisplayEnabled(bool enabled) {
    autoDisplay_ = enabled;
    listener_->setEnabled(enabled);
    runAnimation();
}

void Basket::show() {
    if (!autoDisplay_ || !hidden_ || !animating_) return;
    hidden_ = false;
    // Cancels a hide that is still waiting or already sliding. hidden_ turns true as soon as
    // hide() is called, so show() can step in during the wait.
    stopAllActions();
    run(act::moveTo(kSlideSeconds, destPos_));
}

void Basket::hide() {
    if (!autoDisplay_ || hidden_) return;
    hidden_ = true;
    const Vec2 outOfSight = destPos_ + hideDir_ * (rail_->size().height + kHideMargin);
    // The wait is longer than a slide, so a slide into view begun just before is over by the time
    // this one starts.
    run(act::sequence(act::wait(kLingerSeconds), act::moveTo(kSlideSeconds, outOfSight)));
}

void Basket::runAnimation() {
    animating_ = true;
    show();
}

void Basket::stopAnimation() {
    animating_ = false;
    hide();
}

void Basket::addBall(Ball* ball) {
    entries_.push_back({ball});
    // The lamp stays where it hangs, whatever space the ball is in.
    ball->lightPos = rail_->toLocal(ball->parent()->toWorld(Ball::kLightPos));
    // The parent changes only now, because the lamp's place above is worked out through the old
    // one.
    ball->changeParent(rail_);
    // Starts one radius before the first point, on the line of the first stretch: with the
    // untransformed track that is (629, 70 + radius).
    ball->setBallPosition(track_[0] + (track_[0] - track_[1]).normalized() * Global::poolConfig.ballRadius);
    runAnimation();
}

void Basket::removeBall(Ball* ball) {
    const auto found = std::ranges::find(entries_, ball, &Entry::ball);
    if (found == entries_.end()) return;
    // Balls behind the gap roll on to close it, while those ahead stay at rest. Of A, B and C,
    // taking out B restarts only C.
    for (auto behind = found; behind != entries_.end(); ++behind) behind->stopped = false;
    std::erase_if(entries_, [&](const Entry& entry) { return entry.ball == ball; });
    returnToTable(*ball);
    runAnimation();
}

void Basket::removeAllBalls() {
    for (const Entry& entry : std::exchange(entries_, {})) returnToTable(*entry.ball);
    runAnimation();
}

void Basket::update(float seconds) {
    if (!animating_) return;
    show();
    // Also true of an empty gutter, which therefore hides after its last ball is taken out.
    if (std::ranges::all_of(entries_, &Entry::stopped)) return stopAnimation();

    // The ball ahead has already moved in this pass, so the follower is measured against its new
    // place.
    const Entry* ahead = nullptr;
    for (Entry& entry : entries_) {
        if (!entry.stopped) roll(entry, ahead, seconds);
        ahead = &entry;
    }
}

void Basket::roll(Entry& entry, const Entry* ahead, float seconds) {
    const float radius = Global::poolConfig.ballRadius;
    const Vec2 from = entry.ball->position();
    const Vec2 target = track_[entry.heading];
    const Vec2 direction = (target - from).normalized();
    // At 0.05 s the step is 10 pixels. With the target 8 away it is cut to 8, so the ball lands on
    // the point and turns to the next one in the following update.
    float step = std::min(from.distanceTo(target), kRollSpeed * seconds);

    if (ahead) {
        const Vec2 other = ahead->ball->position();
        float toContact = 0;
        const bool touching = from.distanceTo(other) <= 2 * radius;
        if (touching ||
            (Calc::circleCircle(&toContact, from, radius, other, radius, direction) && toContact <= step)) {
            // Balls that already touch leave this at 0, so the follower waits. Behind a rolling
            // ball it only keeps its distance; behind a resting one it stops too and clicks, once,
            // since stopped balls no longer come here.
            step = toContact;
            entry.stopped = ahead->stopped;
            if (entry.stopped) SoundManager::playEffect("sound/Collide.mp3", false, 1, 0, kClickGain);
        }
    }

    const Vec2 to = from + direction * step;
    if (to.distanceTo(target) < kArrivalDistance) {
        if (entry.heading + 1 < track_.size()) {
            ++entry.heading;
        } else {
            entry.stopped = true;
        }
    }
    entry.ball->setBallPosition(to);
    // Comes after the move, since the picture is turned by the distance covered.
    entry.ball->updateBasket(seconds);
}

// In the parent's space. With a rail 60 high and hideDir_ (0, 1), the area is 50 high and centred
// 60 beyond destPos_, towards where the rail hides. For Over it stays centred on destPos_.
Rect Basket::swipeArea() const {
    const Size area = size() - Size{hideDir_.x, hideDir_.y} * kHideMargin;
    const Vec2 shift = placeMode_ == PlaceMode::Over ? Vec2{} : hideDir_ * rail_->size().height;
    return {destPos_ + shift - area.center(), area};
}

void Basket::bindTouchEvent() {
    listener_ = events().listenToTouches(this);
    listener_->swallows = true;
    listener_->setEnabled(autoDisplay_);
    listener_->onBegan = [this](const Touch& touch) {
        return hidden_ && parent() && swipeArea().contains(parent()->toLocal(touch.location));
    };
    listener_->onEnded = listener_->onCancelled = [this](const Touch& touch) {
        // With hideDir_ (0, 1), a swipe of (3, -4) gives -0.8 and shows the gutter, while a nearly
        // sideways (10, -1) gives about -0.1 and does not.
        if ((touch.location - touch.start).normalized().dot(hideDir_) < kSwipeCosine) runAnimation();
    };
}
