/*
 * Draws one leaderboard row in two stages. `setData` creates the child nodes on its first call and
 * afterwards only rewrites them, which lets a list reuse rows for other players. It records whose
 * picture is wanted but leaves the old one in place; `loadAvatar` fetches the new one. A web
 * picture reports back through an event named after the row, and `avatarLoaded_` then turns true
 * only if the picture shown is the one the row wants by that time.
 */
#include "Classes/dialogs/online/RankingItem.h"

#include <fmt/core.h>

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/Avatar.h"
#include "Classes/ui/Fonts.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr Size kRowSize{1020, 82};
constexpr float kRankX = 54;
/// The dark slot at the start of the row, which a longer position is scaled down to.
constexpr float kRankWidth = 96;
constexpr int kMedalCount = 3;
constexpr int kNicknameWidth = 18;
/// The room between the picture and the caption, which a nickname of wide letters is scaled down to.
constexpr float kNicknameSlot = 460;
constexpr float kValueWidth = 180;

}  // namespace

bool RankingItem::init() {
    if (!Panel::init()) return false;
    setSize(kRowSize);
    setBackgroundImage("kelto_rk_item_back.png", ImageSource::Frame);
    setBackgroundSlice({370, 50, 10, 5});
    setTouchEnabled(true);
    return true;
}

Label* RankingItem::addLabel(const char* font, float fontSize, Color color, float x, float anchorX) {
    Label* label = Tool::createLabel("", font, fontSize);
    label->setTextColor(color);
    label->setAnchor({anchorX, 0.5f});
    label->setPosition({x, kRowSize.height / 2});
    addChild(label);
    return label;
}

// Called by the first `setData`, which takes a set `avatar_` as the sign that the nodes exist.
void RankingItem::initContent() {
    rankIcon_ = Sprite::create();
    rankIcon_->setScale(0.8f);
    rankIcon_->setPosition({kRankX, kRowSize.height / 2});
    addChild(rankIcon_);
    rankLabel_ = addLabel(Fonts::kRegular, 48, {185, 220, 255}, kRankX, 0.5f);
    rankLabel_->setShadow({21, 44, 121, 192}, {2, -2}, 3);

    avatar_ = Avatar::create();
    // An empty avatar keeps its scale, which avoids a division by zero; one 140 high gets 70 / 140
    // = 0.5.
    if (!avatar_->size().isEmpty()) avatar_->setScale(_avatarHeight / avatar_->size().height);
    avatar_->setPosition({154, kRowSize.height / 2});
    addChild(avatar_);

    nicknameLabel_ = addLabel(Fonts::kSystem, 32, {211, 208, 254}, 220, 0);
    captionLabel_ = addLabel(Fonts::kRegular, 32, colors::kWhite, 800, 1);
    valueLabel_ = addLabel(Fonts::kRegular, 32, {240, 209, 37}, 820, 0);
    UiUtils::cascadeOpacity(this);
}

void RankingItem::setData(int rank, const AvatarInfo& avatar, const std::string& nickname, RankingTab kind,
                          int value, bool /*isSelf*/) {
    if (!avatar_) initContent();
    // Ranks 1 to 3 show a medal in place of the number; a negative rank shows neither.
    const bool hasMedal = rank >= 1 && rank <= kMedalCount;
    rankIcon_->setVisible(hasMedal);
    if (hasMedal) rankIcon_->setImage(fmt::format("kelto_mb_rank_ico{}.png", rank), ImageSource::Frame);
    rankLabel_->setVisible(!hasMedal);
    rankLabel_->setText(rank >= 0 ? std::to_string(rank) : "");
    // Shrinks but never enlarges: a label 128 wide gets 96 / 128 = 0.75, and one of 96 or less
    // gets 1.
    rankLabel_->setScale(kRankWidth / std::max(rankLabel_->size().width, kRankWidth));

    avatarLoaded_ = false;
    avatarInfo_ = avatar;
    nicknameLabel_->setText(Tool::subStringUtf8(nickname, kNicknameWidth));
    nicknameLabel_->setScale(kNicknameSlot / std::max(nicknameLabel_->size().width, kNicknameSlot));

    const bool coins = kind == RankingTab::Coins;
    captionLabel_->setText(coins ? "Coins:" : "Score:");
    valueLabel_->setText(coins ? UiUtils::iToStrWithComma(value) : std::to_string(value));
    valueLabel_->setScale(kValueWidth / std::max(valueLabel_->size().width, kValueWidth));
}

void RankingItem::setData(const Data& data) {
    setData(data.rank, data.avatar, data.nickname, data.kind, data.value, data.isSelf);
}

void RankingItem::loadAvatar() {
    if (!avatar_ || avatarLoaded_) return;
    // A reused row may still be waiting for its previous player's picture; that wait does not count.
    if (avatar_->state == Avatar::State::Loading && avatar_->info == avatarInfo_) return;
    // A local picture counts as loaded at once, a web one only when its event has come.
    if (avatarInfo_.type == AvatarInfo::Type::Web) return downloadAvatar();
    avatar_->setLocalIndex(avatarInfo_.localIndex);
    avatarLoaded_ = true;
}

void RankingItem::downloadAvatar() {
    // The row's address makes the name its own, so one row's download does not wake another's
    // listener.
    const std::string event =
        GameEvents::kLoadAvatarPrefix + std::to_string(reinterpret_cast<std::intptr_t>(this));
    // Still set if an earlier download has not reported; dropping it keeps to one listener per
    // row.
    if (avatarListener_) avatarListener_->remove();
    avatarListener_ = events().listen(this, event, [this] {
        avatarLoaded_ = avatar_->state == Avatar::State::Shown && avatar_->info == avatarInfo_;
        // Clearing the field as well keeps the next download from removing this listener a second
        // time.
        std::exchange(avatarListener_, nullptr)->remove();
    });
    avatar_->setUrl(avatarInfo_.url, false, [event](bool) { events().emit(event); });
}
