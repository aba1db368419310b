/*
 * Runs the main menu as a set of named modes. Each mode is a list of widgets, put together at its
 * first use and switched as a whole through `uiMode_`. On entry the login state, the last mode and
 * a pending match decide what is shown; after that, keys, dialogs and login events change the
 * mode. Actions that need an account pass through `showLoginDialog`. The login state and the last
 * mode are kept in `Global`, so they outlast this screen.
 */
#include "Classes/scenes/MainScene.h"

#include "Classes/dialogs/online/LoginMsgBox.h"
#include "Classes/dialogs/online/TipsMsgBox.h"
#include "Classes/dialogs/online/UserModifyMsgBox.h"
#include "Classes/dialogs/online/YesOrNoMsgBox.h"
#include "Classes/dialogs/rewards/ShareTipsMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/StoreNotice.h"
#include "Classes/server/ResultCode.h"
#include "Classes/server/Server.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/MyWidget.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/core/Log.h"
#include "engine/input/EventHub.h"

using namespace engine;

namespace {

void showLoggedOutPlayer() {
    // A whole new record, so that nothing of the previous account stays behind. It is announced
    // once the name is set.
    Global::localPlayerInfo = EncryptedPlayerInfo();
    Global::localPlayerInfo.setNickName("Not Logged In");
    Tool::announceLocalPlayer();
}

}  // namespace

Scene* MainScene::createScene() {
    return sceneWith(engine::create<MainScene>());
}

bool MainScene::init() {
    if (!BaseScene::init()) return false;
    exitMode = ExitMode::MainMenu;
    bindCustomEvent();
    return true;
}

void MainScene::onEnter() {
    BaseScene::onEnter();
    Callbacks::onMainSceneEnter();
    // Its news comes before every other dialog of the launch, which waits for its OK.
    StoreNotice::showOnce(this);
    // On the first visit no mode is chosen here: the tutorial prompt comes instead, and its OK
    // leads to the game.
    if (Global::gameSaveData.bFirstMainMenu) {
        showTutorialDialog();
    } else {
        enterFirstMode();
    }
}

void MainScene::enterFirstMode() {
    // A copy, because `switchToMode` overwrites the global.
    const std::string lastMode = Global::lastModeInMainScene;
    // No login has been tried yet, so the menu starts with one, unless the player was last at the
    // single rule selection, which is shown again without it.
    if (!Global::bLogined && !Global::bLoginCalled) {
        switchToMode(lastMode == MenuMode::kSingleRuleSelect ? lastMode : MenuMode::kAutoLogin);
    } else if (Global::bLogined && Global::bAutoMatch) {
        switchToMode(levelSelectMode());
        enterRoomForLevel(Global::onlineLevel);
        // Used up, so that the next visit to the menu does not enter a room again.
        Global::bAutoMatch = false;
    } else if (!Global::bLogined || !switchToMode(lastMode)) {
        // A player who is not logged in gets the main panel. So does a logged-in one whose last
        // mode cannot be shown, since `switchToMode` then returns false.
        switchToMode(MenuMode::kAfterLogin);
    }
}

void MainScene::onKeyExitReleased() {
    // A press that closed a dialog does nothing else, and neither does one that left a dialog
    // open. Only with no dialog around does the key act on the modes.
    if (closeMsgBox(false, false) > 0 || getOpenMsgBoxSize() > 0) return;
    if (currentMode() == MenuMode::kAfterLogin) {
        // The main panel is the last stop, so the key leaves from there. During matching the key
        // is ignored.
        exit();
    } else if (currentMode() != MenuMode::kMatchPlayer) {
        switchToPrevMode();
    }
}

// --- Modes

MyWidget* MainScene::getOrBuild(const std::string& name, int zOrder,
                                const std::function<MyWidget*()>& build) {
    // Modes share widgets by name: the top bar built for one mode is found again by the next, and
    // `build` does not run a second time.
    if (auto* found = findChild<MyWidget>(name)) return found;
    MyWidget* widget = build();
    widget->setName(name);
    addChild(widget, zOrder);
    return widget;
}

// Gives the widgets of a mode and builds those that do not exist yet. An unknown name gives an
// empty list, which `createMode` takes as a failure.
std::vector<MyWidget*> MainScene::widgetsOf(const std::string& mode) {
    const auto withSharedSet = [this] {
        return std::vector{getOrCreateTopUserBar(), getOrCreateBtnConfig(), getOrCreateRightBtns(),
                           getOrCreateLotteryBtn(), getOrCreateWheelBtn(),  getOrCreateShopBtn(),
                           getOrCreateBottomBar()};
    };
    // The four selection modes differ only in their panel, and the flag picks one of the panel's
    // two variants.
    const auto selection = [&](MyWidget* (MainScene::*panel)(bool), bool first) {
        std::vector<MyWidget*> widgets = withSharedSet();
        widgets.insert(widgets.end(), {getOrCreateBtnReturn(), getOrCreateDarkBg(), (this->*panel)(first)});
        return widgets;
    };

    if (mode == MenuMode::kAutoLogin) {
        MyWidget* tips = getOrCreateLoadingTips(LanguageUtils::getRcString("strLoadingLogin"));
        // The login starts when the tips are shown and not when they are built. A player who is
        // logged in by then goes straight on to the main panel.
        tips->onShowBegin = [this] {
            if (!Global::bLogined) return Tool::clickAnonymityLogin();
            switchToMode(MenuMode::kAfterLogin);
        };
        return {tips};
    }
    if (mode == MenuMode::kAfterLogin) {
        std::vector<MyWidget*> widgets = withSharedSet();
        widgets.insert(widgets.end(), {getOrCreateBtnTutorial(), getOrCreateSingleOnlineSelect()});
        // The hook belongs to the select panel, which must therefore stay last in the list.
        widgets.back()->onShowBegin = [this] { onMainPanelShown(); };
        return widgets;
    }
    if (mode == MenuMode::kSingleRuleSelect) return selection(&MainScene::getOrCreateRuleSelectBtns, true);
    if (mode == MenuMode::kOnlineRuleSelect) return selection(&MainScene::getOrCreateRuleSelectBtns, false);
    if (mode == MenuMode::kBall8LevelSelect) return selection(&MainScene::getOrCreateOlLevelSelect, true);
    if (mode == MenuMode::kBall9LevelSelect) return selection(&MainScene::getOrCreateOlLevelSelect, false);
    if (mode == MenuMode::kMatchPlayer) return {getOrCreateMatchingUi()};
    return {};
}

bool MainScene::createMode(const std::string& name) {
    // A mode is put together once, and later switches use the same widgets.
    if (uiMode_.hasMode(name)) return true;
    const std::vector<MyWidget*> widgets = widgetsOf(name);
    if (!widgets.empty()) uiMode_.addMode(name, widgets);
    return !widgets.empty();
}

bool MainScene::switchToMode(const std::string& name) {
    if (!createMode(name) || !uiMode_.setMode(name)) return false;
    // Remembered only after a switch that worked, so a bad name never becomes the last mode.
    Global::lastModeInMainScene = name;
    return true;
}

const char* MainScene::levelSelectMode() {
    // Any rule but `Ball8` leads to the second selection.
    return Global::gRule == GameRule::Ball8 ? MenuMode::kBall8LevelSelect : MenuMode::kBall9LevelSelect;
}

// Goes one step back: from matching to the level selection, then to the online rule selection,
// then to the main panel. Other modes go straight to the main panel, which itself stays.
void MainScene::switchToPrevMode() {
    const std::string& mode = currentMode();
    if (mode == MenuMode::kMatchPlayer) {
        switchToMode(levelSelectMode());
    } else if (mode == MenuMode::kBall8LevelSelect || mode == MenuMode::kBall9LevelSelect) {
        switchToMode(MenuMode::kOnlineRuleSelect);
    } else if (mode != MenuMode::kAfterLogin) {
        switchToMode(MenuMode::kAfterLogin);
    }
}

void MainScene::onMainPanelShown() {
    UpdateInfo& update = Global::updateInfo;
    // The flag is cleared before the dialog opens, so showing the panel again does not repeat the
    // same news.
    if (std::exchange(update.bNeedUpdate, false)) {
        const auto openStore = [] {
            Tool::jumpMarket();
            return false;
        };
        TipsMsgBox::show(this, update.title, update.message, openStore, true, update.bForced);
    }
    if (!Global::bLogined) {
        // Puts the placeholder in place of the account's data, also right after a logout, which
        // switches to this panel.
        showLoggedOutPlayer();
    } else if (Global::localPlayerInfo.bNewPlayer) {
        Global::localPlayerInfo.countryId.set(Tool::getIconIndex());
        Global::localPlayerInfo.setNickName("");
        UserModifyMsgBox::show(this, false, {}, true);
    }
}

// --- Logins and prompts

void MainScene::bindCustomEvent() {
    // The event only says that an answer came. Whether the login worked is read from
    // `Global::bLogined`.
    events().listen(this, GameEvents::kGetPlayerForLogin, [this] { onLoginAnswered(); });
    events().listen(this, GameEvents::kLoginFail, [this] {
        // Open dialogs, the login's own among them, are closed before the main panel is shown.
        closeMsgBox(true, true);
        switchToMode(MenuMode::kAfterLogin);
        Tool::showToast("Failed to login.", 3);
    });
    events().listen(this, GameEvents::kLogTimeout, [this] {
        const auto askAgain = [this] {
            switchToMode(MenuMode::kAfterLogin);
            // No action follows this login. If the player has been logged in while the box was
            // open, no dialog appears.
            showLoginDialog({});
        };
        OKMsgBox::show(this, LanguageUtils::getRcString("strLoginTimeout"), askAgain, true);
    });
    events().listen(this, GameEvents::kGetMsgSuccess, [this](const CustomEvent& event) {
        ShareTipsMsgBox::show(this, event.get<std::string>(), true, true);
    });
    // For news that arrives while the menu is open. Earlier news is shown by `onEnter`.
    events().listen(this, GameEvents::kStoreNews, [this] { StoreNotice::showOnce(this); });
}

void MainScene::onLoginAnswered() {
    if (!Global::bLogined) {
        // Only the waiting modes move on after a login. A player who is choosing a rule, for
        // example, is left where they are.
        Tool::showToast(LanguageUtils::getRcString("strLoginFailed"), 2);
    } else if (currentMode() == MenuMode::kAutoLogin || currentMode() == UiMode::kBlank) {
        closeMsgBox(true, true);
        switchToMode(MenuMode::kAfterLogin);
    }
}

// The result tells whether a dialog was opened, not whether the player is logged in. With a login
// in place the action runs before this returns; otherwise it is handed to the dialog.
bool MainScene::showLoginDialog(const Callback& action) {
    if (Global::bLogined) {
        notify(action);
        return false;
    }
    LoginMsgBox::show(this, action, false);
    return true;
}

Callback MainScene::throughLogin(Callback hook, Callback action) {
    return [this, hook = std::move(hook), action = std::move(action)] {
        // The hook runs at each press, even if the player then gives up the login. The action has
        // to wait for it.
        hook();
        showLoginDialog(action);
    };
}

void MainScene::showLogoutDialog() {
    const auto logOut = [this] {
        Tool::clickLogout();
        closeMsgBox(true, true);
        // Must be cleared before the switch, because the main panel reads it when shown and then
        // displays the logged-out player.
        Global::bLogined = false;
        switchToMode(MenuMode::kAfterLogin);
    };
    YesOrNoMsgBox::show(this, LanguageUtils::getRcString("strLogoutTips"), logOut, {}, false);
}

void MainScene::showTutorialDialog() {
    const auto startTutorial = [] {
        // The first OK clears the flag, reports it and marks the save as changed. Later ones go
        // straight to the tutorial.
        if (std::exchange(Global::gameSaveData.bFirstMainMenu, false)) {
            Callbacks::onMainSceneTutorialBtnOkClick();
            Global::bGameSaveDirty = true;
        }
        enterGameScene(false, GameMode::Tutorial, GameRule::Free, AILevel::Hard, OnlineLevel::Low);
    };
    OKMsgBox::show(this, LanguageUtils::getRcString("strTutorialTips"), startTutorial, true);
}

void MainScene::getMsgCoins() {
    EncryptedPlayerInfo& player = Global::localPlayerInfo;
    // Set when the request goes out and not when the answer comes, so a second call in the
    // meantime sends nothing. The flag is part of the player's record and not of this screen, so a
    // return to the menu does not ask again.
    if (std::exchange(player.bMsgRequested, true)) return;
    Server::getMsg(player.uid, player.token, [](int code, const std::string& message) {
        if (code != ResultCode::kSuccess) return log("getMsg callback. code({})", code);
        // The answer is passed on as an event, so the callback holds no pointer to this screen,
        // which may be gone by then.
        events().emit(GameEvents::kGetMsgSuccess, message);
    });
}
