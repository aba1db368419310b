#pragma once

#include <string>

#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
}
namespace GameEvents {
struct VideoReward;
}

/// Pays coins for watching a video: it fetches an offer, plays the host's video and claims the reward.
class ShareMsgBox : public MsgBox {
public:
    static ShareMsgBox* show(BaseScene* screen, bool modal);

    bool init() override;
    void queryForVideoAds();
    void setAllBtnEnabled(bool enabled);

private:
    void bindCustomEvent();
    void watchVideo();
    void claimReward();
    void showReward(const GameEvents::VideoReward& reward);

    engine::Button* watchButton_ = nullptr;
    std::string offerKey_;  ///< Of the last offer that this dialog received.
};
