/*
 * Turns what happens in the game into statistics and adverts. Most handlers send an event to
 * Facebook with JSON parameters through `record`, one to Firebase with a single label, or both,
 * and many then ask `Tool` for an advert. The handlers keep no record of earlier calls, so each
 * call counts as a new event. Apart from that, `onMsgBoxShowNativeAds` fits a prize box around a
 * native advert and tells its caller whether one was placed.
 */
#include "Classes/platform/Callbacks.h"

#include <fmt/core.h>

#include <array>

#include "Classes/dialogs/rewards/LotteryResultMsgBox.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/JsonCreator.h"
#include "Classes/ui/MsgBox.h"
#include "engine/scene/Director.h"

// While this is false no native advert is placed, and `onMsgBoxShowNativeAds` only reports state 0
// and the screen's centre.
bool bShowNativeAds = false;

// The names and labels of the events are keys of the publisher's statistics, misspellings included.
namespace {

constexpr engine::Size kPanelWithAdvert{760, 600};
constexpr engine::Size kPanelWithoutAdvert{760, 310};
constexpr engine::Vec2 kAdvertMargin{50, 46};
// Both the kind passed to the host and the state reported to the caller of
// `onMsgBoxShowNativeAds`.
constexpr int kPrizeAdvertKind = 1;
constexpr int kRoomLevels = 3;

const char* yesNo(bool flag) {
    return flag ? "yes" : "no";
}

// Every rule other than 0 counts as 9-ball.
const char* ruleWord(int rule) {
    return rule == 0 ? "8ball" : "9ball";
}

/// The word for a button number; null for a number that has none.
const char* buttonWord(int button, const std::array<const char*, 3>& words) {
    // `std::ssize` is signed, so the comparison with an int holds for negative numbers as well. Of
    // three words, button 2 gets the last and 3 gets null.
    return button >= 0 && button < std::ssize(words) ? words[button] : nullptr;
}

// Reaches Facebook only; whoever wants the event in Firebase too sends it separately.
void record(const std::string& event, std::initializer_list<std::pair<std::string, std::string>> members) {
    JsonCreator parameters;
    for (const auto& [name, value] : members) parameters.addString(name, value);
    Tool::facebookEvent(event, parameters.output());
}

// `button` goes to Facebook and `label` to Firebase, as the two can know the same button by
// different words, such as "ranking" and "rank".
void recordClick(const std::string& screen, const std::string& button, const std::string& label) {
    record(screen, {{"button", button}});
    Tool::firebaseEvent(screen, "click", label);
}

void recordClick(const std::string& screen, const std::string& button) {
    recordClick(screen, button, button);
}

// The click is recorded before the advert is asked for.
void menuClickWithAdvert(const std::string& button, const std::string& label) {
    recordClick("MainScene", button, label);
    Tool::showAd();
}

void menuClickWithAdvert(const std::string& button) {
    menuClickWithAdvert(button, button);
}

/// True when the host had an advert to put there.
bool placePrizeAdvert(LotteryResultMsgBox& prizeBox) {
    const bool hasAdvert = Tool::hasNativeAd() != 0;
    // The panel is resized in either case: 600 high with an advert, 310 without.
    prizeBox.adjustForNativeAds(hasAdvert, hasAdvert ? kPanelWithAdvert : kPanelWithoutAdvert, kAdvertMargin);
    if (!hasAdvert) return false;

    // Read after the adjustment, so that the area matches the panel size just chosen.
    const engine::Rect area = prizeBox.nativeAdRect;
    const engine::Size screen = engine::director().visibleSize();
    // The host takes whole numbers, so fractions are cut off. It gets the area's size and `y` but
    // not its `x`, together with the screen's size.
    Tool::showNativeAd(kPrizeAdvertKind, static_cast<int>(area.width), static_cast<int>(area.height),
                       static_cast<int>(area.y), static_cast<int>(screen.width),
                       static_cast<int>(screen.height));
    return true;
}

}  // namespace

// The result is false in every case.
bool Callbacks::onAppExit() {
    Tool::rateGame();
    return false;
}

// Facebook gets the type and the outcome as two members, Firebase both in one label: type "guest"
// with success becomes "guest_yes".
void Callbacks::onLogin(const std::string& type, bool ok) {
    record("login", {{"type", type}, {"success", yesNo(ok)}});
    Tool::firebaseEvent("login", "result", fmt::format("{}_{}", type, yesNo(ok)));
}

void Callbacks::onMsgBoxShowNativeAds(MsgBox* box, int* state, engine::Vec2* position) {
    *state = 0;
    // With adverts on, any other kind of box leaves here with state 0 and `position` untouched.
    if (bShowNativeAds && box->nativeAdKind != NativeAdKind::LotteryResult) return;
    *position = engine::director().visibleSize().center();
    // The cast is reached only with adverts on and for a box of kind `LotteryResult`. Such a box
    // has to be a `LotteryResultMsgBox`, or the reference cast throws.
    if (bShowNativeAds && placePrizeAdvert(dynamic_cast<LotteryResultMsgBox&>(*box)))
        *state = kPrizeAdvertKind;
}

void Callbacks::onCloseNativeAds() {
    Tool::closeNativeAd();
}

void Callbacks::onMainSceneBtnTutorialClick() {
    menuClickWithAdvert("tutorial", "Tutorial");
}

void Callbacks::onMainSceneTutorialBtnOkClick() {
    Tool::facebookEvent("firstClickTutor");
    Tool::firebaseEvent("FirstTutorial", "click", "OK");
}

void Callbacks::onMainScenePopLoginLayer() {
    Tool::facebookEvent("popLoginScene");
    Tool::firebaseEvent("MainScene", "pop", "loginScene");
}

void Callbacks::onMainSceneBtnSettingClick() {
    menuClickWithAdvert("setting");
}

void Callbacks::onMainSceneBtnSingleClick() {
    menuClickWithAdvert("single");
}

void Callbacks::onMainSceneBtnOnlineClick() {
    menuClickWithAdvert("online");
}

// The challenges count as a button of the single-player screen. A choice not listed records
// nothing.
void Callbacks::onMainSceneRuleSelect(int choice) {
    switch (choice) {
        case kSingle8Ball: return recordClick("SingleSelectScene", "8ball");
        case kSingle9Ball: return recordClick("SingleSelectScene", "9ball");
        case kOnline8Ball: return recordClick("OnlineSelectScene", "8ball");
        case kOnline9Ball: return recordClick("OnlineSelectScene", "9ball");
        case kChallenges: return recordClick("SingleSelectScene", "chanllenges", "chanlleng");
    }
}

void Callbacks::onMainSceneOnlineLevelSelect(int rule, int level) {
    // Rooms count from 1 to 3, and other levels are dropped. Rule 0 with level 2 gives
    // "8ball_lelve2".
    if (level < 1 || level > kRoomLevels) return;
    Tool::firebaseEvent("LevelSelect", "click", fmt::format("{}_lelve{}", ruleWord(rule), level));
}

void Callbacks::onMainSceneBtnRankingClick() {
    menuClickWithAdvert("ranking", "rank");
}

void Callbacks::onMainSceneBtnShopClick() {
    menuClickWithAdvert("shop");
}

void Callbacks::onMainSceneBtnUserClick() {
    menuClickWithAdvert("head");
}

void Callbacks::onMainSceneBtnAddCoinsClick() {
    menuClickWithAdvert("addcoin");
}

// Only the video has an outcome: `ok` is ignored for copying and sharing, and those two go to
// Facebook alone.
void Callbacks::onMainSceneAddCoinsLayerBtnClick(int button, bool ok) {
    switch (button) {
        case kCoinsCopy: return record("GetCoinsScene", {{"button", "copy"}});
        case kCoinsShare: return record("GetCoinsScene", {{"button", "share"}});
        case kCoinsWatchVideo:
            record("GetCoinsScene", {{"button", "watchVideo"}, {"success", yesNo(ok)}});
            return Tool::firebaseEvent("GetCoinsScene", "watchvideo", yesNo(ok));
    }
}

// Unlike the shop or the ranking, the lottery, the wheel and the gift open without an advert.
void Callbacks::onMainSceneBtnLotteryClick() {
    recordClick("MainScene", "lottery");
}

void Callbacks::onMainSceneLotteryLayerBtnClick(int button) {
    // The words stand in the order of the button numbers, so 0 is "ok" and 2 is "watchvideo";
    // other numbers record nothing.
    if (const char* word = buttonWord(button, {"ok", "tryagain", "watchvideo"}))
        recordClick("openlottery", word);
}

void Callbacks::onMainSceneBtnTurnTableClick() {
    recordClick("MainScene", "wheel");
}

// `WheelMsgBox::paySpin` also reports presses the player cannot pay for, which count as "no".
void Callbacks::onMainSceneTurnTableBtnSpinClick(bool enough) {
    record("startwheel", {{"success", yesNo(enough)}});
    Tool::firebaseEvent("startwheel", "result", yesNo(enough));
}

void Callbacks::onMainSceneBtnCommuntityClick() {
    record("MainScene", {{"button", "communtity"}});
}

void Callbacks::onMainSceneBtnGiftClick() {
    recordClick("MainScene", "gift");
}

// The level goes to Facebook only; a failed match under rule 1 reads "9ball_no" in Firebase.
void Callbacks::onMainSceneMatchResult(int rule, int level, bool ok) {
    record("onMatch", {{"type", ruleWord(rule)}, {"lvl", std::to_string(level)}, {"success", yesNo(ok)}});
    Tool::firebaseEvent("onMatch", "result", fmt::format("{}_{}", ruleWord(rule), yesNo(ok)));
}

void Callbacks::onMainSceneModifyUserInfo(bool ok) {
    record("EditUserInfo", {{"success", yesNo(ok)}});
    Tool::firebaseEvent("EditUserInfo", "success", yesNo(ok));
}

void Callbacks::onLevelSceneBtnLevelClick(int level) {
    record("ChallengesSelect", {{"level", std::to_string(level)}});
    Tool::firebaseEvent("ChallengesSelect", "level", std::to_string(level));
}

void Callbacks::onGameSceneLevelModeBtnClick(int button, bool won, int level) {
    // Level 5, won and left by button 1, gives the label "5-win:yes-next".
    if (const char* word = buttonWord(button, {"menu", "next", "retry"})) {
        record("ChallengesResult", {{"button", word}, {"win", yesNo(won)}, {"level", std::to_string(level)}});
        Tool::firebaseEvent("ChallengesResult", "levelaction",
                            fmt::format("{}-win:{}-{}", level, yesNo(won), word));
    }
    // Outside the check, so the advert also comes for a button number without a word.
    Tool::showAd();
}

void Callbacks::onGameSceneAiModeBtnRestartClick() {
    Tool::showAd();
}

void Callbacks::onGameSceneAiModeBtnRetryClick() {
    Tool::showAd();
}

void Callbacks::onGameSceneAiModeExitMsgboxBtnYesClick() {
    Tool::showAd();
}

// A true `rated` suppresses the advert, here and after an online game.
void Callbacks::onGameSceneAiModeGameOver(bool rated) {
    if (!rated) Tool::showAd();
}

void Callbacks::onGameSceneOnlineModeExitMsgboxBtnYesClick() {
    Tool::showAd();
}

void Callbacks::onGameSceneOnlineModeGameOver(bool rated) {
    if (!rated) Tool::showAd();
    // Counted whether or not the advert was skipped.
    Tool::firebaseEvent("OnlineGame", "status", "gameover");
}

void Callbacks::onGameSceneOnlineModeBtnMatchClick() {
    Tool::showAd();
    Tool::firebaseEvent("OnlineGame", "click", "newgame");
}

void Callbacks::onGameSceneOnlineModeBtnReadyClick() {
    Tool::showAd();
    Tool::firebaseEvent("OnlineGame", "click", "ready");
}
