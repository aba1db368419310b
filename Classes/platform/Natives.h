#pragma once

#include <string>

/// What the host reports to the game. Safe on any thread: each returns at once and its work runs on the
/// main thread, in the order of the calls.
class Natives {
public:
    /// Shows the exit layer, which then asks the host to quit.
    static void nativeExit();
    /// Releases the first loading screen.
    static void nativeSkipLoading();
    /// Announces CE_SHOW_EXIT_MB.
    static void nativeExitDialog();
    static void loginsuccess(const std::string& loginId, const std::string& nickname,
                             const std::string& avatar, const std::string& email, const std::string& extra,
                             const std::string& loginType);
    /// The host's automatic login failed.
    static void showloginui();
    static void loginfail(std::string message);
    /// Announces CE_VIDEO_ADS_OVER with the status (an int): 1 when the video was watched to its end.
    static void nativeVideoCallback(int placement, int status);
    /// Announces CE_GIFT_ADS_OVER with the status (an int): 0 when the advert was shown.
    static void nativeGiftAdCallback(int status);
};
