// The calls from the game to its host.

#include <algorithm>

#include "Classes/platform/Countries.h"
#include "Classes/platform/Host.h"
#include "Classes/platform/Tool.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kLoadingAdDelay = 0.05f;
// Stands in for an empty answer, so that the caller still gets JSON to parse, with "res" saying
// that no dialog is due.
constexpr char kNoCommentPrompt[] = R"({"res":"0"})";

// Describes one host method. The defaults suit a method without arguments or result, so such a
// call needs only the name.
struct Method {
    std::string_view name;
    std::string_view signature = "()V";
    /// Logged when the host lacks the method.
    std::string_view complaint = {};
};

// Every call to the host passes through here. No installed host counts the same as a missing
// method: the complaint, if there is one, is logged and the director is asked to end with a
// failure status. The code after the call still runs, which is why the result may be empty and
// `ask` needs a fallback.
std::optional<Host::Value> call(const Method& method, const Host::Arguments& arguments = {}) {
    Host* host = Host::installed();
    auto result = host ? host->call(method.name, method.signature, arguments) : std::nullopt;
    if (!result) {
        if (!method.complaint.empty()) engine::logLine(method.complaint);
        engine::director().end(EXIT_FAILURE);
    }
    return result;
}

// `T` comes from the fallback and must match the result in the signature: int for "I",
// `std::string` for a Java string. If the host answers with another kind, `std::get` throws.
template <class T>
T ask(const Method& method, T fallback, const Host::Arguments& arguments = {}) {
    const auto result = call(method, arguments);
    return result ? std::get<T>(*result) : fallback;
}

// These methods carry no complaint, so a missing one ends the application without a line in the
// log from here.
std::string askText(std::string_view name, std::string fallback) {
    return ask({name, "()Ljava/lang/String;"}, std::move(fallback));
}

}  // namespace

void Tool::init(bool, const std::string&, int, const std::string&, bool, const std::string&, int adGap, bool,
                const std::string&) {
    adGapSec = adGap;
    // The present value is also the fallback, so the default of 2000 survives when the host has no
    // answer.
    loadingMaxDuration =
        ask({"getLoadingMaxDuration", "()I", "the getLoadingMaxDuration method is not exits!"},
            loadingMaxDuration);
}

void Tool::skipLoadingScence() {
    bLoadingCompleted = 1;
    // The callback is taken out before it runs, so a second release finds none, and one that is
    // set from within the callback is not wiped afterwards. The flag above is already 1 when it
    // runs.
    engine::notify(std::exchange(onLoadingCompleted, nullptr));
}

void Tool::showLoadingAd() {
    // The timer belongs to the director and not to a screen, so the request does not hang on the
    // scene that made it.
    engine::scheduler().scheduleOnce(&engine::director(), "delyshowAd", kLoadingAdDelay, [] {
        call({"showLoadingAdvertise", "()V", "The showLoadingAdvertise method is not exits!"});
    });
}

void Tool::confirmExit() {
    call({"confirmExit", "()V", "The confirmExit method is not exits!"});
}

void Tool::exitGame() {
    bLoadingCompleted = 0;
    call({"exitApp", "()V", "The exit method is not exits!"});
}

std::string Tool::getUid() {
    return askText("getUid", "0000000000000000");
}

std::string Tool::getLang() {
    return askText("getLanguage", "en");
}

std::string Tool::getNsCode() {
    std::string code = askText("getCountryCode", "us");
    // Converts ASCII letters only, whatever the locale, because `Countrys` is searched by exact
    // match: "US" has to become "us" to be found at 157.
    for (char& letter : code) {
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return code;
}

int Tool::getIconIndex() {
    // Takes the first match, so "tr" gives 11 and never the second entry at 239. An unknown code
    // gives 0, which cannot be told apart from a real "td".
    const auto found = std::ranges::find(Countrys, getNsCode());
    return found == Countrys.end() ? 0 : static_cast<int>(found - Countrys.begin());
}

std::string Tool::getVersionCode() {
    return askText("getVersionCode", "0");
}

int Tool::getNetworkStatus() {
    // Falls back to "up", so that a missing method is not mistaken for a lost connection.
    return ask({"getNetworkStatus", "()I", "The getNetworkStatus method is not exits!"}, kNetworkUp);
}

void Tool::checkNet(const std::function<void(int status)>& callback) {
    callback(getNetworkStatus());
}

void Tool::showAd() {
    call({"showAdvertise"});
}

void Tool::showBanner() {
    call({"showBanner"});
}

void Tool::hideBanner() {
    call({"hideBanner"});
}

void Tool::showGiftAd() {
    call({"showGiftAd"});
}

int Tool::getGiftCount() {
    // The -1 marks a missing method, apart from a count of 0 that the host reports itself.
    return ask({"getGiftCount", "()I", "the getGiftCount method is not exits!"}, -1);
}

void Tool::giftClick() {
    call({"showGift", "()V", "The showGift method is not exits!"});
}

int Tool::hasNativeAd() {
    return ask({"hasNativeAd", "()I"}, 0);
}

void Tool::showNativeAd(int kind, int width, int height, int y, int screenWidth, int screenHeight) {
    // The six values must keep the number and order of the six "I" in the signature, by which the
    // host finds the method.
    call({"showNativeAd", "(IIIIII)V"}, {kind, width, height, y, screenWidth, screenHeight});
}

void Tool::closeNativeAd() {
    call({"closeNativeAd", "()V", "The closeNativeAd method is not exits!"});
}

int Tool::hasVideo(int placement) {
    return ask({"hasVideoAd", "(I)I"}, 0, {placement});
}

void Tool::clickPlayVideoAds(int placement) {
    call({"seeReardsVideo", "(I)V"}, {placement});
}

void Tool::rateGame() {
    call({"rateGame"});
}

int Tool::isShowCommunity() {
    return ask({"isShowCommunity", "()I", "the isShowCommunity method is not exits!"}, 0);
}

void Tool::goCommunity() {
    call({"goCommunity", "()V", "The goCommunity method is not exits!"});
}

void Tool::jumpMarket() {
    call({"jumpMarket"});
}

void Tool::share(const std::string& title, const std::string& text, const std::string& link) {
    call({"shareToFriends", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
         {title, text, link});
}

void Tool::copyClip(const std::string& text) {
    call({"copyToClip", "(Ljava/lang/String;)V"}, {text});
}

std::string Tool::getCommentsContent(int kind) {
    // The fallback is written as `std::string()` because a bare "" would make `T` a character
    // pointer, which the answer cannot hold. A missing method and an empty answer thus end in the
    // same prompt.
    const auto content = ask({"getCommentsContent", "(I)Ljava/lang/String;"}, std::string(), {kind});
    return content.empty() ? kNoCommentPrompt : content;
}

void Tool::userComments(int choice) {
    call({"userComments", "(I)V"}, {choice});
}

void Tool::clickFaceBookLogin() {
    call({"clickFaceBookLoginFun"});
}

void Tool::clickGoogleLogin() {
    engine::logLine("Tool::clickGoogleLogin");
    call({"clickGoogleLoginFun"});
}

void Tool::clickLogout() {
    call({"clickLogoutFun"});
}
