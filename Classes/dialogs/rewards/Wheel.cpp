/*
 * Builds the wheel from sprites and ties its button to a spin. The disc carries the sectors as
 * children, so turning it turns them, while the rim, lamps, pointer and button are its siblings
 * and stay put. A press asks `spinCheck`, locks the button and starts `lottery`, which watches
 * `destination_` for the sector to stop on; `LotteryCallback` then tells the owner and unlocks the
 * button. The disc has to be made first, since the other pieces and the sectors are placed by it.
 */
#include "Classes/dialogs/rewards/Wheel.h"

#include <algorithm>
#include <cmath>

#include "Classes/dialogs/rewards/Prize.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kRimZ = 2;
constexpr int kPointerZ = 3;
constexpr int kButtonZ = 4;
/// Of the disc's centre under the node's, which leaves room for the pointer.
constexpr float kDiscDrop = 30;
constexpr float kPointerRadius = 275;
constexpr float kLampCycleSeconds = 0.5f;

// The pointer hangs from a hinge, and the peg between two sectors pushes it aside. Angles of the disc count
// from where the peg is at the top.
constexpr Vec2 kHingeAnchor{0.5f, 0.7f};
constexpr float kPegTouches = -3;
constexpr float kPegSlips = 3;
constexpr float kPointerAtRest = 6.5f;
constexpr float kPointerSwing = -22;

// `peg` runs from -18 to 18 degrees, 0 being a peg right at the top. The push grows from -3 to 3
// and falls back to nothing at 6.5; elsewhere one of the two ratios is negative and the clamp
// leaves the pointer at rest. A disc angle of 18 gives peg 0 and -11 degrees, 21 gives the full
// -22.
float pointerDeflection(float discAngle) {
    const float peg = std::remainder(discAngle + Prize::kSectorDegrees / 2, Prize::kSectorDegrees);
    const float pushed = (peg - kPegTouches) / (kPegSlips - kPegTouches);
    const float fallingBack = (kPointerAtRest - peg) / (kPointerAtRest - kPegSlips);
    return kPointerSwing * std::max(0.0f, std::min(pushed, fallingBack));
}

}  // namespace

Wheel::~Wheel() {
    // A wheel destroyed in mid-spin does not reach `endMotion`, so the static map would keep the
    // address of a dead node.
    _timeList.erase(body_);
}

bool Wheel::init() {
    if (!Node::init()) return false;
    setAnchor({0.5f, 0.5f});
    createUI();
    createAllPrize();
    return true;
}

void Wheel::createUI() {
    body_ = Sprite::fromFrame("kelto_wheel_body.png");
    body_->setName("wheel_body");
    setSize({body_->size().width, director().visibleSize().height});
    body_->setPosition(size().center() - Vec2(0, kDiscDrop));
    addChild(body_);

    addPiece("kelto_wheel_edge.png", kRimZ);
    Sprite* lamps = addPiece("kelto_wheel_light0.png", kRimZ);
    lamps->setScale(2);
    lamps->run(act::forever(
        UiUtils::getOrCreateAnimation("wheel_lamp", "kelto_wheel_light%d.png", 0, 1, kLampCycleSeconds)));

    pointer_ = addPiece("kelto_wheel_pointer.png", kPointerZ);
    LanguageUtils::setSpriteForMuiltLanguage(pointer_, "kelto_wheel_pointer");
    pointer_->setAnchor(kHingeAnchor);
    // The anchor is the hinge, not the middle, so the distance between the two is added back to
    // put the picture's centre 275 above the disc's.
    pointer_->setPosition(body_->position() + Vec2(0, kPointerRadius) + pointer_->anchorInPoints() -
                          pointer_->size().center());

    spinButton_ = MyBtn::create([this] { onSpinPressed(); }, body_->position(), ActionType::NONE, 0,
                                "kelto_wheel_btn_begin.png");
    spinButton_->configure({.localImage = "kelto_wheel_btn_begin"});
    spinButton_->setName("btn_spin");
    addChild(spinButton_, kButtonZ);
    spinButton_->show();
}

Sprite* Wheel::addPiece(const std::string& frame, int zOrder) {
    Sprite* piece = Sprite::fromFrame(frame);
    piece->setPosition(body_->position());
    addChild(piece, zOrder);
    return piece;
}

void Wheel::createAllPrize() {
    for (int index = 0; index < Prize::kSectorCount; ++index) createPrize(index);
}

void Wheel::createPrize(int index) {
    auto* sector = engine::create<Prize>();
    sector->setIndex(index);
    sector->setPosition(body_->size().center());
    body_->addChild(sector);
    sectors_[index] = sector;
}

// Derived afresh from the disc's angle at each draw, so the pointer needs no motion of its own and
// follows whatever turns the disc.
void Wheel::onDraw() {
    pointer_->setRotation(pointerDeflection(body_->rotation()));
}

void Wheel::setPrize(int index, int value, const std::string& name, const std::string& picture,
                     ImageSource source) {
    if (Prize* sector = getPrizeByIndex(index)) sector->setParam(index, value, name, picture, source);
}

void Wheel::setPrize(int index, int value, const std::string& name) {
    Prize* sector = getPrizeByIndex(index);
    if (!sector) return;
    sector->setIndex(index);
    sector->setValue(value);
    sector->setString(name);
}

// Null for an unknown index, which `lottery` relies on to tell that no sector has been named yet.
Prize* Wheel::getPrizeByIndex(int index) const {
    const auto found = sectors_.find(index);
    return found == sectors_.end() ? nullptr : found->second;
}

// In index order, and empty when no sector has the value.
std::vector<Prize*> Wheel::getPrizesByValue(int value) const {
    std::vector<Prize*> matches;
    for (const auto& [index, sector] : sectors_) {
        if (sector->getValue() == value) matches.push_back(sector);
    }
    return matches;
}

void Wheel::setBtnEnable(bool enabled) {
    UiUtils::setUsable(spinButton_->uiButton, enabled);
}

void Wheel::onSpinPressed() {
    // An unset `spinCheck` counts as a refusal.
    if (!spinCheck || !spinCheck()) return;
    setBtnEnable(false);
    lottery([this] { return getDestPrize(); }, [this](int index) { LotteryCallback(index); });
}

void Wheel::LotteryCallback(int index) {
    // The owner hears of the end while the button is still locked, so it can clear the old
    // destination before another spin can start.
    notify(lotteryEnd, index);
    setBtnEnable(true);
}
