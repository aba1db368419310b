#pragma once

#include <memory>
#include <string>

#include "Classes/ui/BaseScene.h"

class BallThumb;
class Basket;
class DisconnectMsgBox;
class ForceBar;
class GMBase;
class IntroMsgBox;
class MsgBoxShotPoint;
class MyBtn;
class PauseMsgBox;
class Player;
class ShopMsgBox;
class ShotPointBtn;
class Table;
class Tuning;
class WinMsgBox;
class WinOLMsgBox;

/// The play screen. It hosts one match, of any number of games: it builds the table and the controls, makes
/// the manager that fits the mode and rule in `Global`, and keeps the match's dialogs.
///
/// The screen and its engine scene carry the same random tag. The node pointers are children of the screen.
class GameScene : public BaseScene {
public:
    /// The sides of an online match, as rows of the disconnection dialog.
    static constexpr int kLocalSide = 0;
    static constexpr int kOpponentSide = 1;

    GameScene();
    ~GameScene() override;
    static engine::Scene* createScene();
    bool init() override;

    using BaseScene::createBackground;
    void createBackground() override;
    /// Replaces what the header above the table shows.
    void setHeader(engine::Node* content, int = 0);
    /// Puts the power bar on the side of the playing hand, and the wheel and the spin button opposite.
    void updateForceBarLayout();

    /// Halts the table of an offline game; nothing stops an online match.
    void pauseGame();
    /// Lets the table run again, unless a dialog that pauses it is still open.
    void resumeGame();

    // --- Dialogs. A getter finds its dialog or builds it, and never opens it.

    PauseMsgBox* getPauseMsgBox();
    /// A `WinOLMsgBox` online, else a `WinMsgBox`.
    MsgBox* getWinMsgBox();
    MsgBox* getExitMsgBox() override;
    MsgBox* getConfigMsgBox() override;
    IntroMsgBox* getHelpMsgBox();
    /// A `UserDetailMsgBox` online, else the statistics dialog of the rule.
    MsgBox* getPlayerInfoMsgBox();
    ShopMsgBox* getShopMsgBox();
    MsgBoxShotPoint* getShotPointMsgBox();
    DisconnectMsgBox* getDisconnectMsgBox();

    void showQueryMsgBox() override;
    void switchToPrevScene() override;

    /// Shows the side's countdown in the disconnection dialog.
    void setPlayerDisconnect(int side, const std::string& nickname);
    void setPlayerConnect(int side);
    /// Shows the result of a game; `winner` is null when nobody won.
    void result(Player* winner);

    Table* table = nullptr;
    Tuning* tuning = nullptr;
    ForceBar* forceBar = nullptr;
    engine::Node* header = nullptr;
    MyBtn* btnReturn = nullptr;
    MyBtn* btnConfig = nullptr;
    ShotPointBtn* shotPointBtn = nullptr;
    Basket* basket = nullptr;
    BallThumb* aimThumb = nullptr;
    engine::Node* forceTips = nullptr;
    GMBase* gm = nullptr;  ///< Lives as long as the screen.

private:
    static constexpr char kResultName[] = "WinMsgBox";

    void createGM();
    void createUI();
    void createTopButtons();
    void initPosParams();
    void updateLayout();
    void bindCustomEvent();
    void enterBackground();
    void enterForeground();

    void pauseWhileOpen(MsgBox& dialog);
    /// Null unless the dialog of that name is open.
    MsgBox* findOpenMsgBox(std::string_view name) const;
    /// Whichever of the two is open, or null.
    MsgBox* getPauseOrResult() const;
    void bindResultActions(WinMsgBox& dialog);
    void bindResultActions(WinOLMsgBox& dialog);
    void startNextGame();
    void showResult(Player* winner, bool ratingShown);
    void fillResult(WinMsgBox& dialog, Player* winner);
    void fillResult(WinOLMsgBox& dialog);
    void createDisconnectCallback();

    std::unique_ptr<GMBase> manager_;
    engine::Callback onLocalDisconnectEnd;
    engine::Callback onAiDisconnectEnd;
    float headerY = 0;    ///< Of the header's centre and the two top buttons.
    float tableY = 0;     ///< Of the table's bottom edge.
    float basketY = 0;    ///< Of the rail's centre.
    float layoutGap = 0;  ///< The free height between the parts; not above 0 on a screen that is too low.
};

/// The scales of the table and the header on the current screen.
extern float _tableScale;
extern float _headerScale;
/// Whether the person won the last game.
extern bool _bWin;
