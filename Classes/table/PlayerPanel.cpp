/*
 * Drives the nodes of a player's header panel, which are looked up by name below playerNode.
 * setPlayerNode has to come first, because the other operations reach their nodes through it and
 * give up when one is missing. The thumbnails are created together, hidden, and kept in ballImages
 * by ball number; showing one puts it into a slot, and hiding them all is spread over timers on
 * the thumbnails themselves.
 */
#include <algorithm>

#include "Classes/table/Ball.h"
#include "Classes/table/BallThumb.h"
#include "Classes/table/Player.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/UiEffect.h"
#include "Classes/ui/UiUtils.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

constexpr float kThumbRadius = 16.8f;
constexpr int kFirstThumbTag = 34;
constexpr float kSecondsBetweenHides = 0.04f;
constexpr float kSecondsAfterHides = 0.3f;
constexpr const char* kHideKey = "hide";
constexpr const char* kAfterHidesKey = "runAfterClear";

constexpr float kEdgeLightOpacity = 0.97f;
constexpr ColorF kEdgeLightColor{0.6f, 0.7f, 1, 1};

// A null parent gives null, so lookups can be nested without a check at each level.
template <class T = Node>
T* childOf(const Node* parent, std::string_view name) {
    return parent ? parent->findChild<T>(name) : nullptr;
}

void showTurnTip(const Node* panel, bool visible) {
    Node* tip = childOf(panel, "avatar_tips");
    if (!tip) return;
    // Stopping first keeps repeated calls from piling up several blinks on one node.
    tip->stopAllActions();
    tip->setVisible(visible);
    if (visible) tip->run(act::forever(act::sequence(act::fadeOut(1), act::fadeIn(1), act::wait(0.1f))));
}

}  // namespace

void Player::setPlayerNode(Node* node) {
    playerNode = node;
    pnlBallTips = childOf(node, "pnl_ball");
}

void Player::onPortraitClick(Callback action) {
    constexpr int kPortraitZOrder = 100;
    if (auto* panel = dynamic_cast<Widget*>(playerNode)) panel->setEnabled(true);
    auto* portrait = dynamic_cast<Widget*>(childOf(playerNode, "pnl_player"));
    if (!portrait) return;
    portrait->setEnabled(true);
    portrait->setTouchEnabled(true);
    // Lifts the portrait above its siblings in the panel.
    portrait->setZOrder(kPortraitZOrder);
    portrait->onClick = std::move(action);
}

void Player::clearPanel() {
    if (!playerNode) return;
    // Cancels the `done` of an earlier hideAllBallImages, which would otherwise still run after
    // the panel was cleared.
    playerNode->unschedule(kAfterHidesKey);
    hideAllBallImages();
    bEightShown = false;
    showTurnTip(playerNode, false);
}

void Player::setNickname(const std::string& nickname) {
    if (auto* label = childOf<Text>(playerNode, "name")) label->setText(nickname);
}

void Player::setTipsVisible(bool visible) {
    showTurnTip(playerNode, visible);
    Node* plate = childOf(playerNode, "Image_1");
    if (!plate) return;
    if (visible) {
        UiEffect::appendEdgeLight(plate, "local/effect/kelto_header_bar_mask.png",
                                  "local/effect/kelto_light2.png", kEdgeLightOpacity, kEdgeLightColor);
    } else {
        UiEffect::removeEdgeLight(plate);
    }
}

Node* Player::getPlayerBorder() const {
    return childOf(childOf(playerNode, "pnl_player"), "border_1");
}

Avatar* Player::getPlayerAvatar() {
    // The placeholder is replaced only once and the result remembered. While there is no
    // placeholder the method returns null and looks again on the next call.
    if (avatarView_) return avatarView_;
    Node* placeholder = childOf(childOf(playerNode, "pnl_player"), "avatar");
    if (!placeholder) return nullptr;
    avatarView_ = Avatar::createAndReplace(placeholder);
    // The avatar gets 1 and the border 2. The clock ring is added at the avatar's order plus two,
    // so it comes to 3.
    avatarView_->setZOrder(1);
    if (Node* border = getPlayerBorder()) border->setZOrder(2);
    return avatarView_;
}

void Player::createBallImages() {
    // The last entry is filled last, so if it is set the whole row exists already.
    if (!pnlBallTips || ballImages.back()) return;
    for (BallNum number = kCueBallNum; number <= kLastBallNum; ++number) {
        BallThumb* thumb = BallThumb::create(kThumbRadius);
        thumb->setTexture(UiUtils::getBallTextureName(number));
        thumb->hide();
        thumb->setTag(kFirstThumbTag + number);
        pnlBallTips->addChild(thumb);
        ballImages[number] = thumb;
    }
}

void Player::showBallImage(BallNum number) {
    showBallImageAt(number, number);
}

void Player::showBallImage(const Ball* ball) {
    // Both groups share slots 1 to 7: ball 3 goes to slot 3, and ball 11 does too, since 11 % 8 =
    // 3. The eight would give 0 and is sent to slot 1.
    showBallImageAt(ball->number, ball->number == kEightBallNum ? 1 : ball->number % kEightBallNum);
}

void Player::showBallImageAt(BallNum number, int slot) {
    if (number < 1 || number > kLastBallNum || !playerNode || !pnlBallTips) return;
    if (!ballImages[number]) createBallImages();

    const Size panel = pnlBallTips->size();
    // The middle of the slot. In a panel 210 wide with 7 slots, slot 1 lies at 15 and slot 7 at
    // 195; a right-hand panel mirrors this, so slot 1 lies at 195.
    const float x = (static_cast<float>(slot) - 0.5f) * panel.width / static_cast<float>(ballThumbCount);
    BallThumb* thumb = ballImages[number];
    thumb->setPosition({playerNode->tag() == kRightPanelTag ? panel.width - x : x, panel.height / 2});
    // A hide may still be pending from hideAllBallImages and would take the thumbnail away again.
    thumb->unschedule(kHideKey);
    thumb->show();
    ++shownBallImages;
    if (number == kEightBallNum) bEightShown = true;
}

void Player::showAllBallImages(int count) {
    for (BallNum number = 1; number <= std::min(count, kLastBallNum); ++number) showBallImage(number);
}

void Player::hideBallImage(const Ball* ball) {
    BallThumb* thumb = ballImages[ball->number];
    // A thumbnail that is already hidden is passed over, so it is not subtracted from the count
    // twice.
    if (!playerNode || !thumb || !thumb->isVisible()) return;
    thumb->hide();
    --shownBallImages;
}

void Player::hideAllBallImages(Callback done) {
    // Without a panel nothing is scheduled, and `done` does not run either.
    if (!playerNode || !pnlBallTips) return;
    float delay = 0;
    for (Node* thumb : pnlBallTips->children()) {
        // Each child waits 0.04 s longer than the one before. With 16 of them the last goes at 0.6
        // s, and `done` follows at 0.64 + 0.3 = 0.94 s.
        thumb->scheduleOnce(kHideKey, delay, [thumb] { thumb->setVisible(false); });
        delay += kSecondsBetweenHides;
    }
    // The count drops at once, while the thumbnails are still disappearing.
    shownBallImages = 0;
    if (done) playerNode->scheduleOnce(kAfterHidesKey, delay + kSecondsAfterHides, std::move(done));
}
