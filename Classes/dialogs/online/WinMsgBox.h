#pragma once

#include <array>
#include <string>

#include "Classes/ui/MsgBox.h"

/// The result of a game that is not online: won or lost, the stars, the score counting up, the best combo
/// and, in endless play, the record. Only its buttons close it.
class WinMsgBox : public MsgBox {
public:
    bool init() override;
    void open() override;
    void close() override;

    void setState(bool win, int combo, int score, int stars, bool perfect);
    void setBtnMode(bool hideNext);
    void showStar();
    static float getChildrenWidth(const engine::Node* node);

    // A button whose callback is empty does nothing. Next and retry close the dialog; return leaves it open.
    void btnReturnCallback();
    void btnNextCallback();
    void btnRetryCallback();

    engine::Callback onReturn;
    engine::Callback onNext;
    engine::Callback onRetry;

private:
    void showOutcome(bool win, bool perfect);
    void showFigures(int combo, int score);
    void showRecord(int combo);
    void leaveBy(const engine::Callback& action);

    int stars_ = 0;
    std::array<float, 3> starScales_{};  ///< As the layout has them.
    std::string resultSound_;
};
