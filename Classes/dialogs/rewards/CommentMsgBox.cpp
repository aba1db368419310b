/*
 * Turns touches along a row of stars into a rating and reports it when the player confirms. A
 * touch is converted to a star number, raised to at least one, and handed to setStar, which brings
 * the stars, the emoji and the confirm button in line with the count. Only stars that are newly
 * lit pop and throw confetti. The button and the stars must be found before the first setStar call
 * in init, as it changes them all.
 */
#include "Classes/dialogs/rewards/CommentMsgBox.h"

#include <algorithm>
#include <cmath>

#include "Classes/dialogs/rewards/RewardUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// What each star brings when it is the last one lit.
struct Mood {
    // Shown only for the last star lit.
    const char* emoji;
    // Thrown by each newly lit star: going from 0 to 5 at once releases 0 + 10 + 20 + 30 + 50 =
    // 110.
    int particles;
};
constexpr Mood kMoods[CommentMsgBox::kStarCount] = {{"😭", 0}, {"😥", 10}, {"😞", 20}, {"😊", 30}, {"😃", 50}};

constexpr float kPopSeconds = 1.8f;
constexpr float kPopPeriod = 0.3f;
/// Of the button's width, for the host's words.
constexpr float kButtonTextShare = 0.85f;

}  // namespace

CommentMsgBox* CommentMsgBox::show(BaseScene* screen, const std::string& title, const std::string& buttonText,
                                   const std::function<void(int)>& onStar, const Callback& onClose, bool flag,
                                   bool modal) {
    auto* box = engine::create<CommentMsgBox>();
    if (!box) return nullptr;
    box->onStar_ = onStar;
    box->onClose = onClose;
    box->setTitle(title);
    box->setBtnString(buttonText);
    box->bFlag = flag;
    box->present(screen, modal);
    return box;
}

bool CommentMsgBox::init() {
    if (!MsgBox::init()) return false;
    loadDialog("csb/CommentMsgBox.csb");

    const auto confirm = [this] {
        notify(onStar_, int{starCount_});
        close();
    };
    okButton_ = adoptButton("btn_ok", confirm, {.atOnce = true});
    Label* words = okButton_->uiButton->titleLabel();
    words->setAlignment(HAlign::Center, VAlign::Center);
    words->setFitWidth(okButton_->size().width * kButtonTextShare);
    adoptButton("btn_close", [this] { close(); }, {.atOnce = true});

    for (int i = 0; i < kStarCount; ++i) stars_[i] = dialog->child<Sprite>("star" + std::to_string(i + 1));
    setStar(0);
    bindStarTouchEvent();
    return true;
}

void CommentMsgBox::setTitle(const std::string& title) {
    dialog->child<Text>("title")->setText(title);
}

void CommentMsgBox::setBtnString(const std::string& text) {
    okButton_->setTitleText(text);
}

void CommentMsgBox::bindStarTouchEvent() {
    const Rect first = stars_.front()->bounds();
    const Rect last = stars_.back()->bounds();
    const float rowWidth = last.maxX() - first.x;
    // With stars 80 wide in a row of 480, the gap is (480 - 400) / 4 = 20. Adding one more gap to
    // the area makes it 500, so each star has an equal share of 100.
    const float gap = (rowWidth - kStarCount * first.width) / (kStarCount - 1);

    // Each star owns itself and the gap to its right.
    Node* area = Node::create();
    area->setPosition(first.origin());
    area->setSize({rowWidth + gap, last.maxY() - first.y});
    dialog->addChild(area);

    // Rounding up gives the star's number: at 120 of 500 the result is 1.2, hence star 2. An empty
    // area is left out before the division, and a touch outside the row keeps the rating as it is.
    const auto rate = [this, area](const Touch& touch) {
        if (area->size().isEmpty() || !area->containsWorldPoint(touch.location)) return;
        setStarSelf(
            static_cast<int>(std::ceil(kStarCount * area->toLocal(touch.location).x / area->size().width)));
    };
    TouchListener* listener = events().listenToTouches(area);
    listener->onBegan = [rate](const Touch& touch) {
        rate(touch);
        // Also true for a touch that begins outside the row, as rate checks each position by
        // itself.
        return true;
    };
    listener->onMoved = listener->onEnded = listener->onCancelled = rate;
}

// The very left edge of the row rounds to 0, which would otherwise clear the rating.
void CommentMsgBox::setStarSelf(int count) {
    setStar(std::max(count, 1));
}

void CommentMsgBox::setStar(int count) {
    // Keeps the old count for comparison and limits the new one, so the indices below stay within
    // the arrays.
    const int previous = std::exchange(starCount_, std::clamp(count, 0, kStarCount));
    for (int i = 0; i < kStarCount; ++i) {
        stars_[i]->setImage(i < starCount_ ? "kelto_comment_star1.png" : "kelto_comment_star2.png",
                            ImageSource::Frame);
    }
    // From 2 to 4 stars, indices 2 and 3 pop. An equal or lower count pops none and makes no
    // sound, so dragging within one star stays quiet.
    for (int i = previous; i < starCount_; ++i) popStar(i);
    if (starCount_ > previous) SoundManager::playEffect("sound/comments.mp3");

    const bool rated = starCount_ > 0;
    UiUtils::setUsable(okButton_->uiButton, rated);
    auto* emoji = dialog->child<Text>("emoji");
    emoji->setVisible(rated);
    // At 0 stars the index would be -1, hence the condition.
    if (rated) emoji->setText(kMoods[starCount_ - 1].emoji);
}

void CommentMsgBox::popStar(int index) {
    Sprite* star = stars_[index];
    star->stopAllActions();
    star->setScale(0);
    star->run(act::eased(ease::elasticOut(kPopPeriod), act::scaleTo(kPopSeconds, 1)));
    createParticle(dialog->toWorld(star->position()), kMoods[index].particles);
}

void CommentMsgBox::createParticle(Vec2 worldPosition, int count) {
    // The first star has no particles, so no confetti is made for it.
    if (count < 1) return;
    Particles* confetti = RewardUtils::createConfetti(count);
    confetti->settings().startColor = {{1, 0.8f, 0.2f, 1}, {0.1f, 0.8f, 0.2f, 0.2f}};
    confetti->setPosition(dialog->toLocal(worldPosition));
    dialog->addChild(confetti);
}
