#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Label;
enum class HAlign;
enum class VAlign;
}  // namespace engine

/// The game's one road to its host (adverts, logins, device facts, quitting), with the login roads and the
/// small utilities that every screen uses. Main thread only.
///
/// A method that the host lacks is a fatal fault of the configuration: the application is asked to end, and
/// the call returns a harmless value meanwhile.
class Tool {
public:
    /// Where the pictures of the exit layer come from.
    enum class TextureKind { File = 0, Frame = 1 };

    // The placements of rewarded videos.
    static constexpr int kVideoForLottery = 1;
    static constexpr int kVideoForCoins = 2;
    static constexpr int kVideoForAimingLine = 3;
    // The answers of getNetworkStatus.
    static constexpr int kNetworkUp = 1;
    static constexpr int kNetworkDown = -1;

    // --- Start-up and the loading screen

    /// The longest time that the first loading screen waits for the host, in milliseconds.
    static inline int loadingMaxDuration = 2000;
    /// 1 once the host has released the loading screen.
    static inline int bLoadingCompleted = 0;
    /// Runs at most once, when the host releases the loading screen.
    static inline std::function<void()> onLoadingCompleted;
    /// Seconds between interstitial adverts. The pace is the host's affair, so nothing reads these two.
    static inline int adGapSec = 60;
    static inline std::int64_t lastPopADSecond = 0;

    /// Stores the gap between adverts and asks the host for `loadingMaxDuration`.
    static void init(bool, const std::string&, int, const std::string&, bool, const std::string&, int adGap,
                     bool, const std::string&);
    static void skipLoadingScence();
    static void showLoadingAd();

    // --- Leaving

    /// Asks the host to confirm that the game should end.
    static void confirmExit();
    /// Asks the host to quit.
    static void exitGame();
    /// Covers the running scene, ends all input and calls `exitGame` shortly after. Empty names and an empty
    /// text are left out.
    static void showExitLayer(const std::string& icon, const std::string& circle, const std::string& text,
                              engine::Color color, bool fadeIn, TextureKind textureKind);

    // --- The device

    static std::string getUid();
    static std::string getLang();
    /// The country code in lower case.
    static std::string getNsCode();
    /// The id of the device's country in `Countrys`; 0 when it is not there.
    static int getIconIndex();
    static std::string getVersionCode();
    static int getNetworkStatus();
    /// Calls back at once with `getNetworkStatus()`.
    static void checkNet(const std::function<void(int status)>& callback);

    // --- Adverts

    static void showAd();
    static void showBanner();
    static void hideBanner();
    /// Ends with CE_GIFT_ADS_OVER.
    static void showGiftAd();
    static int getGiftCount();
    static void giftClick();
    static int hasNativeAd();
    static void showNativeAd(int kind, int width, int height, int y, int screenWidth, int screenHeight);
    static void closeNativeAd();
    /// Non-zero when a rewarded video is ready.
    static int hasVideo(int placement);
    /// Ends with CE_VIDEO_ADS_OVER.
    static void clickPlayVideoAds(int placement);
    static void afterVideoAdsEnded(int placement, int status);

    // --- The host's pages and prompts

    static void rateGame();
    static int isShowCommunity();
    static void goCommunity();
    static void jumpMarket();
    static void share(const std::string& title, const std::string& text, const std::string& link);
    static void copyClip(const std::string& text);
    /// JSON with "res" (1 to show the rating dialog), "title" and "ok_btn".
    static std::string getCommentsContent(int kind);
    static void userComments(int choice);

    // --- Logins. Each ends with CE_GET_PLAYER_FOR_LOGIN or CE_LOGIN_FAIL.

    /// Logs in as a guest, in the next tick in which the server is ready.
    static void clickAnonymityLogin();
    static void clickFaceBookLogin();
    static void clickGoogleLogin();
    static void clickLogout();
    static void getPlayerForLogin(const std::string& loginId, const std::string& nickname,
                                  const std::string& avatar, const std::string& email,
                                  const std::string& extra, const std::string& loginType);
    static void afterAutoLoginFail();
    static void afterLoginFail(const std::string& message);
    /// Has whatever shows the local player's coins, experience, avatar or nickname redraw itself.
    static void announceLocalPlayer();
    /// Fetches a player's page and announces it with CE_GET_PLAYER_FOR_QUERY, whose payload is a
    /// `const EncryptedPlayerInfo*`. The local player's own page also refreshes the local record.
    static void getPlayerForQuery(const std::string& gameId);
    /// The text enciphered with the server's public key, in Base64; empty on failure.
    static std::string getTokenForGuest(const std::string& text);

    // --- Toasts, labels and text

    /// A passing message, stacked above the others. `seconds` is how long it stays fully visible.
    static void showToast(const std::string& text, float seconds);
    /// The same above every screen, so that a change of screen does not cut it short.
    static void showLastingToast(const std::string& text, float seconds);
    /// Whether a toast can show the text on one line across the screen in type large enough to read.
    static bool toastFits(const std::string& text);
    /// Zero dimensions give the text's natural size. The default alignments are left and top.
    static engine::Label* createLabel(const std::string& text, const std::string& fontFile, float fontSize,
                                      engine::Size dimensions = {}, engine::HAlign hAlignment = {},
                                      engine::VAlign vAlignment = {});
    /// Clips to a display width, in which an ASCII character counts 1 and any other 2, and appends "...".
    static std::string subStringUtf8(const std::string& text, int width);
    static int exp2Level(int experience);
    static void MySrand(int seed);
    /// `low` to `high`, both included, from `my_rand`.
    static int MyRand(int low, int high);
    static std::string getSharedId();

    // --- Services that no host provides: analytics, achievements and purchases

    static void facebookEvent(const std::string& /*name*/, const std::string& /*parameters*/ = {}) {}
    static void firebaseEvent(const std::string& /*category*/, const std::string& /*action*/,
                              const std::string& /*label*/) {}
    static void umengEvent(const std::string& /*name*/, const std::string& /*label*/) {}
    static void umengEvent(const std::string& /*name*/,
                           const std::map<std::string, std::string>& /*values*/) {}
    static void umengStartLevel(const std::string& /*name*/) {}
    static void umengFinishLevel(const std::string& /*name*/) {}
    static void umengFailLevel(const std::string& /*name*/) {}
    static void showGameCenter() {}
    static void updateScore(long /*score*/, const std::string& /*board*/) {}
    static void updateAchivement(const std::string& /*name*/, float /*progress*/) {}
    static void pay(const std::string& /*product*/, const std::function<void(int)>& /*callback*/) {}
    static void restore(const std::function<void(std::vector<std::string>)>& /*callback*/) {}
    static void popShareOrCommets() {}
    static int popShare() { return 1; }
    static int popComments() { return 1; }
};

/// "1,234,567".
std::string iToStrWithComma(int value);
/// Replaces every `from` in place, never searching what it has put in. Returns `text`.
std::string& replace_all_distinct(std::string& text, const std::string& from, const std::string& to);
/// 0 to 32767, from a generator of its own that `Tool::MySrand` seeds.
int my_rand();
