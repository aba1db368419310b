#pragma once

#include <span>

#include "Classes/ui/MsgBox.h"

namespace GameEvents {
struct WheelResult;
}
class Wheel;

/// The dialog around the lucky wheel: it lays the sectors out, buys each spin from the server and steers
/// the turning wheel onto the prize that was won. Coins change with the reply, whether or not the dialog
/// is still there; the displays learn of a prize when the wheel has stopped.
class WheelMsgBox : public MsgBox {
public:
    /// The prize kinds run from this one, which pays nothing, to the jackpot.
    static constexpr int kNoPrizeKind = 1;
    static constexpr int kJackpotKind = 4;

    static WheelMsgBox* show(BaseScene* screen, bool modal);

    bool init() override;
    Wheel* getWheel() const;

    /// Deals the prize kinds to the sectors afresh.
    void queryPrizeList();
    void setPrizeList(std::span<const int, 10> kinds);
    static void queryResult();
    /// Tells the price of a spin, until the player has closed that notice once in this run.
    void showConsumeDialog();

private:
    void bindCustomEvent();
    bool paySpin();
    void steerTo(const GameEvents::WheelResult& result);
    void announcePrize();
    void giveUp(const char* reasonKey);

    int pendingKind_ = kNoPrizeKind;
    int pendingAmount_ = 0;
    bool spinFailed_ = false;
};
