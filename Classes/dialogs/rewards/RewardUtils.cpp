/*
 * Holds the steps that several coin dialogs share: claiming a video reward, dressing watch
 * buttons, and showing confetti and toasts. A claim takes a snapshot of the pending reward,
 * credits the local player if the reply succeeds, and then reports through the event hub, so it
 * needs no pointer to a dialog.
 */
#include "Classes/dialogs/rewards/RewardUtils.h"

#include <fmt/core.h>

#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/Fonts.h"
#include "engine/input/EventHub.h"
#include "engine/render/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kToastSeconds = 3;

/// Adds the label and the tag to a state image of a watch button.
Label* decorate(Node* image) {
    Label* label = Tool::createLabel("", Fonts::kBold, 36);
    // labelWatchImage finds the label by this name, so a second call changes the words instead of
    // adding another label and tag.
    label->setName("lbl");
    label->setShadow(colors::kBlack.withAlpha(128), {2, -2});
    label->setAnchor({0, 0.5f});
    label->setPosition({105, 45});
    image->addChild(label);

    Sprite* tag = Sprite::fromFrame("kelto_lottery_ad.png");
    tag->setName("ad");
    tag->setPosition({15, 75});
    image->addChild(tag);
    return label;
}

}  // namespace

void RewardUtils::claimVideoReward(Claim claim, int requestNumber) {
    const EncryptedPlayerInfo& player = Global::localPlayerInfo;
    // The amount goes with the key: another offer may replace both before the reply comes.
    claim(player.uid, player.token, player.rewardKey, [reward = player.rewardCoins, requestNumber](int code) {
        if (code == ResultCode::kSuccess) {
            Global::localPlayerInfo.addCoins(reward.get());
            // Follows the credit, so listeners that read the balance get the new total.
            events().emit(GameEvents::kCoinsChanged);
        }
        // Goes out on failure too, so that a waiting dialog can stop waiting. The request number
        // returns unchanged and lets a listener recognise its own claim.
        events().emit(GameEvents::kVideoAdsAddCoins,
                      GameEvents::VideoReward{code, reward.get(), requestNumber});
    });
}

void RewardUtils::labelWatchImage(Node* image, const std::string& words) {
    auto* label = image->findChild<Label>("lbl");
    (label ? label : decorate(image))->setText(words);
}

Particles* RewardUtils::createConfetti(int count) {
    ParticleSettings settings = ParticleSettings::explosion(count);
    settings.texture = "particle/kelto_lottery_gift_tri.png";
    settings.speed = {500, 100};
    settings.startSpin.variance = 360;
    settings.gravity = {0, -300};
    Particles* confetti = Particles::create(settings);
    confetti->setRemovedWhenFinished(true);
    return confetti;
}

void RewardUtils::showToast(const std::string& text) {
    Tool::showToast(text, kToastSeconds);
}

// With the text "Failed" and code 5 the toast reads "Failed (code5)".
void RewardUtils::showFailure(const char* key, int code) {
    showToast(fmt::format("{} (code{})", LanguageUtils::getRcString(key), code));
}
