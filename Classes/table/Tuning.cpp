/*
 * Turns vertical drags on a ridged wheel into small changes of aim, handed on through callbacks. A
 * touch is claimed only if it begins inside the widget; each move then scrolls the ridges and
 * reports an angle. Lifting, cancelling and switching the widget all end the drag through release.
 */
#include "Classes/table/Tuning.h"

#include "Classes/state/SoundManager.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr Size kTuningSize{80, 420};
constexpr float kWheelWidth = 32;
/// How much shorter the wheel is than its housing.
constexpr float kWheelInset = 10;
constexpr int kHousingZOrder = 2;
constexpr float kPixelsPerDegree = 100;
constexpr int kPixelsPerClick = 32;

}  // namespace

Tuning* Tuning::create() {
    return engine::create<Tuning>();
}

bool Tuning::init() {
    if (!MyWidget::init()) return false;
    setActionType(ActionType::NEAREST_IN_NEAREST_OUT);
    createUI();
    bindTouchEvent();
    return true;
}

void Tuning::createUI() {
    setSize(kTuningSize);
    Sprite* housing = Sprite::fromFrame("kelto_game_tuning_back.png");
    housing->setPosition(kTuningSize.center());
    addChild(housing, kHousingZOrder);

    wheel_ = Sprite::fromFile("local/kelto_game_tuning.png");
    // The shown rectangle scrolls past the picture's edge, where only a repeating texture still
    // has ridges to show.
    if (Texture* ridges = wheel_->texture()) ridges->setRepeating(true);
    wheel_->setTextureRect({0, 0, kWheelWidth, housing->size().height - kWheelInset});
    wheel_->setPosition(kTuningSize.center());
    addChild(wheel_);
}

void Tuning::bindTouchEvent() {
    listener_ = events().listenToTouches(this);
    listener_->swallows = true;
    listener_->onBegan = [this](const Touch& touch) {
        if (!containsWorldPoint(touch.location)) return false;
        notify(onBegan);
        bTouching = true;
        return true;
    };
    listener_->onMoved = [this](const Touch& touch) { turn(touch.delta().y); };
    listener_->onEnded = listener_->onCancelled = [this](const Touch&) { release(); };
}

void Tuning::turn(float pixels) {
    Rect shown = wheel_->textureRect();
    shown.y += pixels;
    wheel_->setTextureRect(shown);
    // A move of 50 pixels is half a degree, about 0.0087 radians.
    notify(onMoved, toRadians(pixels / kPixelsPerDegree));

    // Scrolling from 31 to 33 changes this from 0 to 1 and sounds once, as does one move across
    // several steps.
    const int click = static_cast<int>(shown.y) / kPixelsPerClick;
    if (std::exchange(lastClick_, click) != click) SoundManager::playEffect("sound/Tuning.mp3");
}

void Tuning::release() {
    bTouching = false;
    notify(onEnded);
}

void Tuning::setEnabled(bool enabled) {
    listener_->setEnabled(enabled);
    // Asked after the listener is switched: if that already cancelled the touch, onEnded is not
    // sent twice.
    if (bTouching) release();
}
