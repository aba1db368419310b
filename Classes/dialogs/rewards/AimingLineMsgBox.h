#pragma once

#include "Classes/ui/MsgBox.h"

namespace engine {
class Label;
}

/// Offers the long aiming line for the next online match, for coins or for a video, and demonstrates it on a
/// corner of a table. It only reports the choice; it takes no coins.
class AimingLineMsgBox : public MsgBox {
public:
    /// `onClosed` runs however the dialog closes, after the callback of a choice.
    static AimingLineMsgBox* show(BaseScene* screen, int price, const engine::Callback& onCoins,
                                  const engine::Callback& onVideo, const engine::Callback& onClosed,
                                  bool queued, bool modal);

    bool init() override;
    void setCoins(int price);
    /// Also spreads the visible buttons over the panel.
    void setBtnVisible(bool coins, bool video);

private:
    void addButtons();
    void addTable();
    void bindCustomEvent();
    void buyWithCoins();
    void flashVideoButton();

    engine::Callback onCoins_;
    engine::Callback onVideo_;
    MyBtn* btnCoins_ = nullptr;
    MyBtn* btnVideo_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    int price_ = 0;
};
