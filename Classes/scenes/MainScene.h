#pragma once

#include <string>
#include <vector>

#include "Classes/scenes/UiMode.h"
#include "Classes/state/GameRule.h"
#include "Classes/ui/BaseScene.h"

class MyWidget;
class RankingMsgBox;
class ShopMsgBox;
class UserDetailMsgBox;

/// The names of the main menu's modes.
namespace MenuMode {
inline constexpr char kAutoLogin[] = "AutoLogin";
inline constexpr char kAfterLogin[] = "AfterLogin";  ///< The main panel.
inline constexpr char kSingleRuleSelect[] = "SingleRuleSelect";
inline constexpr char kOnlineRuleSelect[] = "OnlineRuleSelect";
inline constexpr char kBall8LevelSelect[] = "OnlineBall8LevelSelect";
inline constexpr char kBall9LevelSelect[] = "OnlineBall9LevelSelect";
inline constexpr char kMatchPlayer[] = "MatchPlayer";
}  // namespace MenuMode

/// The main menu. Its widgets are grouped into modes that slide in and out; each getter builds its widget
/// on first use and finds it again by name.
class MainScene : public BaseScene {
public:
    static engine::Scene* createScene();
    /// Writes the game into the global state and switches to the game screen.
    static void enterGameScene(bool online, GameMode mode, GameRule rule, AILevel aiLevel, OnlineLevel level);

    bool init() override;
    void onEnter() override;
    void onKeyExitReleased() override;
    using BaseScene::createBackground;
    void createBackground() override;

    // --- Modes and prompts (MainScene.cpp)

    /// Both answer false, and change nothing, for an unknown name.
    bool createMode(const std::string& name);
    bool switchToMode(const std::string& name);
    void switchToPrevMode();
    const std::string& currentMode() const { return uiMode_.current(); }

    /// Runs the action at once for a player who is logged in; otherwise asks for a login first and answers
    /// true.
    bool showLoginDialog(const engine::Callback& action);
    void showLogoutDialog();
    void showTutorialDialog();
    /// Asks the server, once a login, for a message that brings coins.
    void getMsgCoins();

    // --- The road into a game (MainSceneEntry.cpp)

    MyWidget* getOrCreateSingleOnlineSelect();
    MyWidget* getOrCreateRuleSelectBtns(bool single);
    MyWidget* getOrCreateOlLevelSelect(bool ball8);
    /// An empty widget whose showing starts the match making.
    MyWidget* getOrCreateMatchingUi();
    /// A sliding row of equal buttons under an optional header; null without buttons.
    static MyWidget* createMultiBtnsType0(engine::Node* header, const std::vector<MyBtn*>& buttons);
    static bool isCoinsEnoughForOlLevel(OnlineLevel level);
    void enterRoomForLevel(OnlineLevel level);

    // --- Buttons (MainSceneButtons.cpp)

    MyWidget* getOrCreateBtnTutorial();
    MyWidget* getOrCreateBtnReturn(const std::string& name, engine::Callback action);
    /// Acts as the Back key.
    MyWidget* getOrCreateBtnReturn(const std::string& name = kDefaultSuffix);
    MyWidget* getOrCreateBtnConfig();
    MyWidget* getOrCreateRightBtns();
    MyWidget* getOrCreateLotteryBtn();
    MyWidget* getOrCreateWheelBtn();
    MyWidget* getOrCreateShopBtn();
    MyWidget* getOrCreateGiftBtn();

    // --- The dialogs that the menu keeps (MainSceneDialogs.cpp)

    RankingMsgBox* getRankingMsgBox();
    ShopMsgBox* getShopMsgBox();
    UserDetailMsgBox* getUserDetailMsgBox();

    // --- Bars and backdrops (MainSceneBars.cpp)

    MyWidget* getOrCreateTopUserBar();
    MyWidget* getOrCreateBottomBar();
    MyWidget* getOrCreateLoadingTips(const std::string& text);
    MyWidget* getOrCreateDarkBg(const std::string& name, engine::Callback onTap);
    /// A tap on it goes back a mode.
    MyWidget* getOrCreateDarkBg();
    MyWidget* getOrCreateTitle();

private:
    static constexpr const char* kDefaultSuffix = "ReturnLogin1";
    static constexpr float kSlideSeconds = 0.3f;

    MyWidget* getOrBuild(const std::string& name, int zOrder, const std::function<MyWidget*()>& build);
    /// A tap that reports to the hook and then runs the action through `showLoginDialog`.
    engine::Callback throughLogin(engine::Callback hook, engine::Callback action);

    void bindCustomEvent();
    void enterFirstMode();
    std::vector<MyWidget*> widgetsOf(const std::string& mode);
    /// The room selection of the current rule.
    static const char* levelSelectMode();
    void onMainPanelShown();
    void onLoginAnswered();
    void offerAimingLine();
    void showRanking();
    void showShop();
    void showOwnProfile();
    void showGiftAdvert();

    UiMode uiMode_;
};
