#pragma once

#include <functional>
#include <string>

#include "Classes/dialogs/online/Portrait.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/MsgBox.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The result of an online game. It reports the result to the server, counts the gains up, and runs the
/// handshake for a rematch, in which it plays the opponent's part as well. No button closes it.
class WinOLMsgBox : public MsgBox {
public:
    enum class Side { Local = 1, Opponent = 2 };

    /// The dialog's own reason for refusing a rematch, beside the server's codes.
    static constexpr int kOpponentCannotPay = 900;

    bool init() override;
    void open() override;

    /// Starts over for a finished game. After `aiDelay` seconds the opponent leaves or gets ready.
    void setParam(Side winner, float aiDelay, bool aiLeaves);
    void updateGameResult();
    void ready(Side who);
    /// The opponent leaves.
    void leave();
    void nextGame();

    void showAnimation();
    void setPlayerState(Side who, const std::string& text);
    void setBtnMode(bool opponentLeft, bool animated);
    void setLightAnimation(bool on);
    void showParticleAnimation();

    engine::Callback onReturn;
    engine::Callback onReady;  ///< Before the local player is marked ready.
    engine::Callback onMatch;
    engine::Callback onShare;
    engine::Callback onNextGame;  ///< The rematch is granted and paid for.
    /// The report or the rematch has failed for good.
    std::function<void(const std::string& message)> onFailure;

private:
    /// One player's half of the layout.
    struct Column {
        Portrait portrait;
        engine::Text* state = nullptr;
        engine::Node* stateBack = nullptr;
        engine::Node* expIcon = nullptr;
        engine::Text* exp = nullptr;
        engine::Text* coins = nullptr;
        engine::Text* credits = nullptr;
    };

    Column findColumn(const std::string& side);
    Column& column(Side side) { return side == Side::Local ? left_ : right_; }
    void bindButtons();
    void bindCustomEvent();
    bool bothReady() const { return localReady_ && opponentReady_; }
    void resetLook();
    void showGains(Side side, int coins, int exp, int credits);
    void showWinner();
    void onReported(const GameEvents::GameResultGains& gains);
    void onReportFailed();
    void onRematchRefused(int code);

    bool resultUploaded_ = false;
    bool localReady_ = false;
    bool opponentReady_ = false;
    bool opponentLeft_ = false;
    Side winner_ = Side::Local;
    GameEvents::GameResultGains gains_;

    Column left_;
    Column right_;
    engine::Sprite* banner_ = nullptr;
    engine::Button* btnShare_ = nullptr;
    engine::Button* btnMatch_ = nullptr;
    engine::Button* btnReady_ = nullptr;
    engine::Button* btnReturn_ = nullptr;
};

/// Shows a gain with its sign, and ticks if `sound` is set.
void setValueForLbl(engine::Text* label, long long value, bool sound);
/// Lets the node float up from the position and fade away.
void runMoveFadeAction(engine::Node* node, engine::Vec2 position);
