#pragma once

#include <array>
#include <functional>
#include <string>

#include "Classes/ui/MsgBox.h"

/// Asks the player to rate the game with one to five stars, set by touching or dragging along their row.
class CommentMsgBox : public MsgBox {
public:
    static constexpr int kStarCount = 5;

    /// `onStar` runs only when the player confirms a rating, `onClose` in any case.
    static CommentMsgBox* show(BaseScene* screen, const std::string& title, const std::string& buttonText,
                               const std::function<void(int stars)>& onStar, const engine::Callback& onClose,
                               bool flag, bool modal);

    bool init() override;
    void setTitle(const std::string& title);
    void setBtnString(const std::string& text);
    /// 0 to 5; there is nothing to confirm at 0.
    void setStar(int count);
    /// The player's own choice, which is at least one star.
    void setStarSelf(int count);

    /// Kept for the opener; the dialog does not act on it.
    bool bFlag = false;

private:
    void bindStarTouchEvent();
    void popStar(int index);
    void createParticle(engine::Vec2 worldPosition, int count);

    std::function<void(int)> onStar_;
    int starCount_ = 0;
    std::array<engine::Sprite*, kStarCount> stars_ = {};
    MyBtn* okButton_ = nullptr;
};
