#pragma once

#include <string>

#include "engine/core/Geometry.h"

class MsgBox;

/// Whether dialogs make room for native adverts.
extern bool bShowNativeAds;

/// Hooks that the screens call at fixed moments. They alone decide when an interstitial advert, a native
/// advert or the rating prompt is asked for, and which analytics events are recorded. Main thread only.
///
/// A `rule` is 0 for 8-ball and 1 for 9-ball; levels count from 1.
class Callbacks {
public:
    // The arguments of onMainSceneRuleSelect.
    static constexpr int kSingle8Ball = 0;
    static constexpr int kSingle9Ball = 1;
    static constexpr int kOnline8Ball = 3;
    static constexpr int kOnline9Ball = 4;
    static constexpr int kChallenges = 6;
    // The buttons of onMainSceneAddCoinsLayerBtnClick.
    static constexpr int kCoinsCopy = 0;
    static constexpr int kCoinsShare = 1;
    static constexpr int kCoinsWatchVideo = 2;
    // The buttons of onMainSceneLotteryLayerBtnClick.
    static constexpr int kLotteryOk = 0;
    static constexpr int kLotteryTryAgain = 1;
    static constexpr int kLotteryWatchVideo = 2;
    // The buttons of onGameSceneLevelModeBtnClick.
    static constexpr int kLevelMenu = 0;
    static constexpr int kLevelNext = 1;
    static constexpr int kLevelRetry = 2;

    // --- The application, logins and dialogs

    /// Back on the main menu. True would let the screen go on with its own way out.
    static bool onAppExit();
    static void onLogin(const std::string& type, bool ok);
    /// Sets `state` to 1 when an advert was placed in the dialog, else to 0.
    static void onMsgBoxShowNativeAds(MsgBox* box, int* state, engine::Vec2* position);
    static void onCloseNativeAds();

    // --- The main menu

    static void onMainSceneEnter() {}
    static void onMainSceneBtnTutorialClick();
    static void onMainSceneTutorialBtnOkClick();
    static void onMainScenePopLoginLayer();
    static void onMainSceneBtnSettingClick();
    static void onMainSceneBtnSingleClick();
    static void onMainSceneBtnOnlineClick();
    static void onMainSceneRuleSelect(int choice);
    static void onMainSceneOnlineLevelSelect(int rule, int level);
    static void onMainSceneBtnRankingClick();
    static void onMainSceneBtnShopClick();
    static void onMainSceneBtnUserClick();
    static void onMainSceneBtnAddCoinsClick();
    static void onMainSceneAddCoinsLayerBtnClick(int button, bool ok);
    static void onMainSceneBtnLotteryClick();
    static void onMainSceneLotteryLayerBtnClick(int button);
    static void onMainSceneBtnTurnTableClick();
    static void onMainSceneTurnTableBtnSpinClick(bool enough);
    static void onMainSceneBtnCommuntityClick();
    static void onMainSceneBtnGiftClick();
    static void onMainSceneMatchResult(int rule, int level, bool ok);
    static void onMainSceneModifyUserInfo(bool ok);

    // --- The challenge levels

    static void onLevelSceneBtnReturnClick() {}
    static void onLevelSceneBtnSettingClick() {}
    static void onLevelSceneBtnLevelClick(int level);
    static void onGameSceneLevelModeBtnClick(int button, bool won, int level);

    // --- An offline game. `rated` says that the rating dialog has just been shown.

    static void onGameSceneAiModeEnter() {}
    static void onGameSceneAiModeBtnPauseClick() {}
    static void onGameSceneAiModeBtnResumeClick() {}
    static void onGameSceneAiModeBtnSettingClick() {}
    static void onGameSceneAiModeBtnHelpClick() {}
    static void onGameSceneAiModePlayerAvatarClick() {}
    static void onGameSceneAiModeBtnRestartClick();
    static void onGameSceneAiModeBtnRetryClick();
    static void onGameSceneAiModeExitMsgboxBtnYesClick();
    static void onGameSceneAiModeGameOver(bool rated);

    // --- An online match

    static void onGameSceneOnlineModeEnter() {}
    static void onGameSceneOnlineModeBtnReturnClick() {}
    static void onGameSceneOnlineModeBtnSettingClick() {}
    static void onGameSceneOnlineModeBtnShareClick() {}
    static void onGameSceneOnlineModeLeftAvatarClick() {}
    static void onGameSceneOnlineModeRightAvatarClick() {}
    static void onGameSceneOnlineModeExitMsgboxBtnYesClick();
    static void onGameSceneOnlineModeGameOver(bool rated);
    static void onGameSceneOnlineModeBtnMatchClick();
    static void onGameSceneOnlineModeBtnReadyClick();
};
