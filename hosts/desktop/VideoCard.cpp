/*
 * Covers the game with a short count-down that takes its input, and reports the end through one
 * callback. play gives the scheduler a counted pointer to the card. Each tick then calls advance,
 * which moves the card to the running scene and redraws the count. finish ends it, at zero or on
 * the Back key.
 */
#include "hosts/desktop/VideoCard.h"

#include <cmath>

#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/render/ColorRect.h"
#include "engine/render/ProgressSprite.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr Color kCover{9, 17, 36};
/// Above dialogs and toasts.
constexpr int kZOrder = 1 << 20;
/// Before every listener of the game.
constexpr int kInputPriority = -(1 << 20);
constexpr char kClockKey[] = "countDown";

}  // namespace

VideoCard* VideoCard::play(OnEnd onEnd) {
    auto* card = engine::create<VideoCard>();
    card->onEnd_ = std::move(onEnd);
    // The clock owns the card and is not the node's, so that a change of screen ends neither.
    scheduler().schedule(&card->secondsLeft_, kClockKey, {},
                         [kept = Ptr(card)](float seconds) { kept->advance(seconds); });
    events().cancelTouch();
    // Puts the card on the screen and takes the keyboard now, not only at the first tick.
    card->advance(0);
    return card;
}

VideoCard::~VideoCard() {
    releaseKeyboard();
}

bool VideoCard::init() {
    setName("VideoCard");
    setSize(director().visibleSize());
    addChild(ColorRect::create(kCover, size()));

    Node* panel = loadLayoutOrBlank("csb/VideoCard.csb");
    panel->setPosition(size().center());
    addChild(panel);
    count_ = panel->child<Text>("count");
    ring_ = ProgressSprite::create("local/video_card_ring.png", ImageSource::File,
                                   ProgressSprite::Shape::CounterClockwise);
    ring_->setPosition(count_->position());
    panel->addChild(ring_);

    TouchListener* shield = events().listenToTouches(this, kInputPriority);
    shield->swallows = true;
    shield->onBegan = [](const Touch&) { return true; };
    events().listenToWheel(this, kInputPriority)->swallows = true;
    return true;
}

void VideoCard::advance(float seconds) {
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0) return finish(true);

    if (Scene* screen = director().runningScene(); screen && parent() != screen)
        screen->addChild(this, kZOrder);
    // Taken again at each tick, in case something in the game has claimed the focus since.
    events().setTextFocus(this);
    // With 2.4 seconds left this shows 3, and the ring stands at 80 percent. Zero is never shown,
    // as finish has run by then.
    count_->setText(std::to_string(static_cast<int>(std::ceil(secondsLeft_))));
    ring_->setPercent(100 * secondsLeft_ / kSeconds);
}

void VideoCard::finish(bool watched) {
    // Cancelling the clock and leaving the parent let go of the pointers that hold the card, yet
    // its members are still used below.
    keepForTick();
    scheduler().cancel(&secondsLeft_, kClockKey);
    releaseKeyboard();
    removeFromParent();
    // onEnd_ is emptied before the call, so isPlaying is already false inside the callback and a
    // new video may start from there.
    notify(std::exchange(onEnd_, nullptr), watched);
}

void VideoCard::releaseKeyboard() {
    if (events().textFocus() == this) events().setTextFocus(nullptr);
}

bool VideoCard::handleKey(Key key) {
    if (key == Key::Back) finish(false);
    // Every key counts as handled, so none goes on to the game.
    return true;
}
