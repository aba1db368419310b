#pragma once

#include <span>
#include <string>

#include "Classes/dialogs/rewards/PrizeType.h"
#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Badge;

/// Announces a prize. Its buttons only dispatch their events and close it; the chest lottery acts on them.
class LotteryResultMsgBox : public MsgBox {
public:
    /// `chests` above 0 offers to draw again.
    static LotteryResultMsgBox* show(BaseScene* screen, PrizeType uiMode, int value, int chests,
                                     bool withBack, bool modal);

    bool init() override;

    void setUiMode(PrizeType mode);
    /// Makes room for a native advert under an empty prize, or takes the compact layout.
    void adjustForNativeAds(bool withAd, engine::Size size, engine::Vec2 margin);

    /// On the screen; empty until `adjustForNativeAds` has made room.
    engine::Rect nativeAdRect;

private:
    engine::Button* bindButton(std::string_view path, const char* event);
    void setTitleMode(PrizeType mode);
    void setItemMode(PrizeType mode);
    void setBtnMode(PrizeType mode);
    /// Lines these up from left to right, and hides the others.
    void showButtons(std::span<engine::Button* const> row);
    static void updateBtnWatch(engine::Node* image, int coins);
    void runAnimation();
    void flashTitle();
    void burstLights();
    engine::Sprite* restartLight(const std::string& name, const std::string& frame, float scale,
                                 engine::Color color);
    void countCoinsUp();
    void disableBtns();
    void resizePanel(engine::Size size, float noneHeight);

    PrizeType uiMode_ = PrizeType::Nothing;
    int value_ = 0;
    int chests_ = 0;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* titleLight_ = nullptr;
    engine::Text* coinsLabel_ = nullptr;
    engine::Button* okButton_ = nullptr;
    engine::Button* watchButton_ = nullptr;
    engine::Button* againButton_ = nullptr;
    engine::Button* videoButton_ = nullptr;
    Badge* badge_ = nullptr;
};
