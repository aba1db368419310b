#pragma once

#include <array>
#include <string>

#include "Classes/dialogs/rewards/PrizeType.h"
#include "Classes/ui/MyWidget.h"

namespace engine {
class Label;
class Listener;
class Sprite;
}  // namespace engine

/// The chest of the lottery. Sliding in draws one; it shakes until the reply comes, bursts, and hands the
/// prize to the prize dialog, whose buttons come back here as events.
///
/// Every draw and every claim of a video reward takes the next request number, and only the reply to the
/// latest is shown.
class LotteryLayer : public MyWidget {
public:
    static constexpr int kShakeForever = -1;

    bool init() override;

    void clickLottery();
    void result(int code, PrizeType type, int amount);
    /// Makes a tap on the chest draw one.
    void bindTouchEvent();

    // --- The look

    /// Whether a request is under way.
    void setMode(bool drawing);
    void showTips(const std::string& text, float delay);
    void closeTips();
    void lightRotate();
    void lightExplode();
    void lightHide();
    void resetChest();
    /// Any count but `kShakeForever` only resets it.
    void shakeChest(int times);
    void openChest();
    void createParticle();

    /// Runs when there is nothing more to show.
    engine::Callback closeCallback;

private:
    void createStage();
    void bindCustomEvent();
    void bindResultButtons();
    void setResultButtonsHeard(bool heard);
    /// Tells the player that the chest is still shut, and closes.
    void refuseForTheWait();
    void onVideoOver(bool finished);
    void showPrize(PrizeType type, int amount);

    engine::Sprite* chest_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Label* tips_ = nullptr;
    engine::Sprite* spinner_ = nullptr;
    int requestCount_ = 0;
    std::string lotteryKey_;  ///< Of the last reply that was shown.
    std::array<engine::Ptr<engine::Listener>, 3> resultButtonListeners_;
};
