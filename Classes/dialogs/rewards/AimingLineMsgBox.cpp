/*
 * Sells the long aiming line and shows what it does in a looping demonstration. Paying with coins
 * checks the balance, reports the choice and closes at once, whereas the video button only starts
 * the video and leaves the rest to the event that tells how it ended. The demonstration computes
 * the geometry of one fixed pot once, then redraws it with a line that grows from the normal to
 * the extended length. The video button flashes in the same cycle, which ties the table's timer to
 * the buttons, so these are added before the table.
 */
#include "Classes/dialogs/rewards/AimingLineMsgBox.h"

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/table/Cue.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/SightInfo.h"
#include "Classes/table/Table.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/MyBtn.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"

using namespace engine;

namespace {

constexpr Vec2 kBadgePos{577, 160};
// The event's value for a video watched to the end; with any other value the dialog closes without
// reporting a choice.
constexpr int kVideoFinished = 1;

// The demonstration's pot, in play-area pixels.
constexpr Vec2 kCueBallPos{300, 390};
constexpr Vec2 kObjectBallPos{750, 380};
constexpr Vec2 kPocketPos{970, 470};
constexpr Timing kDemonstrationCycle{.interval = 3, .delay = 0.02f};
/// Seconds into a cycle at which the line grows and the light flashes.
constexpr float kGrowthDelay = 0.5f;

// Works back from the pocket. The object ball has to leave along (220, 90), about (0.93, 0.38) as
// a unit vector, so the cue ball must touch it from the opposite side. With a contact distance of
// 40 the ghost ball would lie near (713, 365), and the aim is the line from the cue ball to that
// point.
SightInfo sightOfPot(Ball* objectBall) {
    const auto contactDistance = static_cast<float>(2 * Global::poolConfig.ballRadius * kSightRadiusShare);
    SightInfo sight;
    sight.targetBall = objectBall;
    sight.objectDir = (kPocketPos - kObjectBallPos).normalized();
    sight.ghostPos = kObjectBallPos - sight.objectDir * contactDistance;
    sight.angle = (sight.ghostPos - kCueBallPos).angle();
    sight.distance = sight.ghostPos.distanceTo(kCueBallPos);
    return sight;
}

/// The two balls share the length of the line after the contact.
void showSight(CueBall& cueBall, SightInfo sight, float length) {
    const Vec2 onward = Vec2::fromAngle(sight.angle) * length;
    sight.objectLen = onward.dot(sight.objectDir);
    const Vec2 deflection = onward - sight.objectDir * sight.objectLen;
    sight.cueBallDir = deflection.normalized();
    sight.cueBallLen = deflection.length();
    cueBall.updateSightAngle(sight);
}

// A button that stays hidden keeps its old destination.
void place(MyBtn& button, bool visible, Vec2 position) {
    button.hide();
    if (!visible) return;
    button.setDestPos(position);
    button.show();
}

}  // namespace

AimingLineMsgBox* AimingLineMsgBox::show(BaseScene* screen, int price, const Callback& onCoins,
                                         const Callback& onVideo, const Callback& onClosed, bool queued,
                                         bool modal) {
    auto* box = engine::create<AimingLineMsgBox>();
    if (!box) return nullptr;
    box->setCoins(price);
    box->onCoins_ = onCoins;
    box->onVideo_ = onVideo;
    box->onClose = onClosed;
    box->bQueued = queued;
    box->present(screen, modal);
    return box;
}

bool AimingLineMsgBox::init() {
    if (!MsgBox::init()) return false;
    loadDialog("csb/BuyAimLineLayer.csb");
    addButtons();

    badge_ = dialog->child<Sprite>("free");
    LanguageUtils::setSpriteForMuiltLanguage(badge_, "kelto_aim_free");
    badge_->setZOrder(2);
    badge_->run(act::forever(act::sequence(act::scaleTo(1, 1.2f), act::scaleTo(1, 1))));
    LanguageUtils::setLblStringByRc(dialog, "tips", "strAimingLineTips");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>("title"), "kelto_aim_title");

    addTable();
    bindCustomEvent();
    return true;
}

void AimingLineMsgBox::addButtons() {
    MyBtn* btnClose = adoptButton("btn_close", [this] {
        Tool::firebaseEvent("GetLongSightDialog", "button", "close");
        close();
    });
    btnCoins_ = adoptButton("btn_coins", [this] { buyWithCoins(); }, {.localImage = "kelto_aim_btn_coins"});
    btnVideo_ = adoptButton("btn_video", [] { Tool::clickPlayVideoAds(Tool::kVideoForAimingLine); },
                            {.localImage = "kelto_aim_btn_video", .glow = Glow::kFlow});
    for (MyBtn* button : {btnClose, btnCoins_, btnVideo_}) button->setZOrder(1);

    // Both faces get a mark of their own, since a node can have only one parent; this way it shows
    // on the disabled button too.
    for (Sprite* face : {btnVideo_->uiButton->normalImage(), btnVideo_->uiButton->disabledImage()}) {
        Sprite* mark = Sprite::fromFrame("kelto_aim_ad.png");
        mark->setName("ad");
        mark->setPosition({9, 70});
        face->addChild(mark);
    }

    priceLabel_ = Tool::createLabel("", Fonts::kRegular, 26);
    priceLabel_->setName("lbl");
    priceLabel_->setTextColor({74, 34, 4});
    priceLabel_->setShadow(colors::kWhite, {1, -1});
    // Anchored at its right edge, so a longer price grows to the left.
    priceLabel_->setAnchor({1, 0.5f});
    priceLabel_->setPosition({144, 38});
    btnCoins_->uiButton->normalImage()->addChild(priceLabel_);

    light_ = Sprite::fromFrame("kelto_aim_btn_light.png");
    // Stays transparent until flashVideoButton fades it in.
    light_->setOpacity(0);
    light_->setPosition(btnVideo_->destPos);
    dialog->addChild(light_);
}

// Needs the label made by addButtons, so it can only follow init.
void AimingLineMsgBox::setCoins(int price) {
    price_ = price;
    priceLabel_->setText(std::to_string(price));
}

// Two buttons stand a quarter of the width to either side of the middle, at 200 and 600 on a panel
// 800 wide; a single one stands at 400. The height comes from the video button's destination,
// which is there even while that button is hidden.
void AimingLineMsgBox::setBtnVisible(bool coins, bool video) {
    const float apart = coins && video ? dialog->size().width / 4 : 0;
    const Vec2 middle{dialog->size().width / 2, btnVideo_->destPos.y};
    place(*btnCoins_, coins, middle - Vec2{apart, 0});
    place(*btnVideo_, video, middle + Vec2{apart, 0});
    light_->setVisible(video);
    // Follows place, which may just have moved the button.
    light_->setPosition(btnVideo_->destPos);
    badge_->setVisible(video);
    badge_->setPosition(kBadgePos);
}

void AimingLineMsgBox::buyWithCoins() {
    // The balance must cover the line and the coins of the current online level together. With a
    // price of 50 and a level of 100, 149 coins are refused and 150 are enough.
    if (Global::localPlayerInfo.coins.get() < price_ + Global::getOnlineLevelCoins(Global::onlineLevel)) {
        return Tool::showToast(LanguageUtils::getRcString("strNextGameFailedReasonCoins"), 3);
    }
    // Reported before closing, so that the choice reaches the opener ahead of the closing
    // callback.
    notify(onCoins_);
    close();
}

void AimingLineMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kVideoAdsOver, [this](const CustomEvent& event) {
        // While the offer waits in the queue, the video is another dialog's.
        if (bClosed) return;
        if (event.get<int>() == kVideoFinished) notify(onVideo_);
        close();
    });
}

void AimingLineMsgBox::addTable() {
    Node* window = dialog->child("pnl");
    Table* table = Table::create();
    table->setAnchor({1, 1});
    // The table's top right corner is pinned to that of the window.
    table->setPosition(window->size().at(1, 1));
    table->setEnabled(false);
    window->addChild(table);

    CueBall* cueBall = table->cueBall;
    cueBall->setBallPosition(kCueBallPos);
    cueBall->cue->setCueId(Global::localPlayerInfo.getCueIdUsing());
    cueBall->cue->aimingLineAddition = Global::longAiminglineLen.get();
    cueBall->setEnabled(false);
    cueBall->setTipsMode(CueBall::TipsMode::Aiming);

    // The demonstration runs between these two lengths, read after the cue has received its id and
    // its line addition.
    const float normal = cueBall->cue->getNormalSightLineBallLength();
    const float extended = cueBall->cue->getSightLineBallLength();
    // The object ball is added once, as the lambda is made, and not at each redraw.
    const auto showLength = [cueBall, sight = sightOfPot(table->addBall(1, kObjectBallPos))](float length) {
        showSight(*cueBall, sight, length);
    };
    showLength(normal);
    // Every cycle falls back to the normal length, waits 0.5 seconds and grows for 1, which leaves
    // the full line standing for about 1.5 of the 3 seconds.
    table->schedule("TipsAction", kDemonstrationCycle, [=, this](float) {
        showLength(normal);
        flashVideoButton();
        table->run(act::sequence(act::wait(kGrowthDelay), act::tween(1, normal, extended, showLength)));
    });
}

void AimingLineMsgBox::flashVideoButton() {
    // The flash is over after 0.58 seconds, well within the cycle, so this reads the resting scale
    // and the button doesn't grow from flash to flash.
    const float scale = btnVideo_->scaleX();
    btnVideo_->run(
        act::sequence(act::wait(0.3f), act::scaleTo(0.2f, 1.2f * scale), act::scaleTo(0.08f, scale)));
    // Lights up at 0.5 seconds, just as the button reaches its largest size (0.3 + 0.2), then
    // spreads more in height than in width while it fades.
    light_->run(act::sequence(
        act::wait(kGrowthDelay), act::together(act::fadeIn(0.016f), act::scaleTo(0.016f, scale)),
        act::together(act::scaleTo(0.5f, 1.2f * scale, 1.5f * scale), act::fadeOut(0.5f))));
}
