/*
 * Shows a small cue ball as a button, with a dot for the chosen spin, and opens the dialog from
 * setMsgBox on a click. init creates the dot, so it must have run before setShotPoint.
 */
#include "Classes/table/ShotPointBtn.h"

#include "Classes/table/Calc.h"
#include "Classes/ui/MsgBox.h"
#include "Classes/ui/UiUtils.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

// On the picture of the ball.
constexpr Vec2 kBallCentre{41.5f, 41.5f};
// Distance of the dot from the centre for a point of length 1: {0.5, 0} puts it 18 to the right,
// at {59.5, 41.5}.
constexpr float kDotReach = 36;
constexpr int kDotZOrder = 10;

}  // namespace

ShotPointBtn* ShotPointBtn::create() {
    return engine::create<ShotPointBtn>();
}

bool ShotPointBtn::init() {
    if (!MyBtn::init()) return false;
    loadTextures("kelto_game_shot_point_ball_little.png");
    bCallImmediately = true;
    clickCallback = [this] {
        // The dialog is held weakly; a click does nothing if none was set or it is gone.
        if (MsgBox* dialog = dialog_.get()) dialog->open();
    };
    dot_ = Sprite::fromFrame("kelto_game_shot_point_little.png");
    dot_->setPosition(kBallCentre);
    addChild(dot_, kDotZOrder);
    return true;
}

void ShotPointBtn::setMsgBox(MsgBox* dialog) {
    dialog_ = dialog;
}

void ShotPointBtn::setShotPoint(Vec2 point) {
    dot_->setPosition(kBallCentre + Calc::limitToUnit(point) * kDotReach);
}

void ShotPointBtn::setEnabled(bool enabled) {
    UiUtils::setUsable(uiButton, enabled);
    // A white ball looks the same in shades of grey.
    setColor(enabled ? colors::kWhite : colors::kGray);
}
