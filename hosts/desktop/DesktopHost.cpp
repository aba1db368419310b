/*
 * Answers the game's host calls from a table of functions, which the constructor fills in four
 * groups before it installs the host. call looks a function up by name and signature and runs it
 * on the spot. Answers that setAnswer can change are read from the members at each call, so a
 * change takes effect at once. Leaving the game takes two of these calls: confirmExit closes the
 * open question and starts the exit, and exitApp saves and ends the director's run.
 */
#include "hosts/desktop/DesktopHost.h"

#include <fmt/core.h>

#include <cstdlib>
#include <random>

#include "Classes/platform/Natives.h"
#include "Classes/state/Global.h"
#include "Classes/state/JsonCreator.h"
#include "Classes/state/SaveUtils.h"
#include "Classes/ui/BaseScene.h"
#include "engine/app/Display.h"
#include "engine/core/ParseNumber.h"
#include "engine/io/Locale.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/VideoCard.h"

namespace {

constexpr char kDeviceIdKey[] = "DesktopDeviceId";
constexpr std::string_view kReturnsText = "()Ljava/lang/String;";
constexpr int kGiftShown = 0;

constexpr auto kNothing = [] {};
constexpr auto kZero = [] { return 0; };

/// A remote server knows the guest by this alone, so it does not come from the game's seeded generators.
std::string newDeviceId() {
    // Four draws of 32 bits make 32 hex digits. The padding keeps the length fixed: a draw of 42
    // is written as 0000002a.
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
}

std::string ratingPrompt(int wanted) {
    return JsonCreator()
        .addIntegerString("res", wanted)
        .addString("title", "Do you enjoy Voroziz?")
        .addString("ok_btn", "OK")
        .output();
}

void beginExit() {
    // The question that led here would show through the exit layer.
    if (BaseScene* screen = BaseScene::current()) screen->closeMsgBox(true, true);
    Natives::nativeExit();
}

void saveAndQuit() {
    Global::saveData();
    // Ending the director before the saves are through could lose the last of them.
    SaveUtils::waitForSaves();
    engine::director().end(EXIT_SUCCESS);
}

}  // namespace

/// The function may leave out its arguments, its result or both.
template <class Function>
void DesktopHost::provide(std::string_view method, std::string_view signature, Function function) {
    // The key is the name followed by the signature, such as "hasVideoAd(I)I". Providing the same
    // pair again replaces the earlier function.
    methods_[fmt::format("{}{}", method, signature)] = [function](const Arguments& arguments) -> Value {
        const auto invoke = [&] {
            if constexpr (std::invocable<Function>) {
                return function();
            } else {
                return function(arguments);
            }
        };
        // A function without a result still answers with a default Value, so that the caller can
        // tell it from the nullopt of an unknown method.
        if constexpr (std::is_void_v<decltype(invoke())>) {
            invoke();
            return {};
        } else {
            return invoke();
        }
    };
}

// The table is filled before install, so no call can reach a host that is still empty.
DesktopHost::DesktopHost() {
    provideDevice();
    provideAdverts();
    providePages();
    provideAccountsAndExit();
    install(this);
}

DesktopHost::~DesktopHost() {
    // Another host may have been installed since, and that one stays.
    if (installed() == this) install(nullptr);
}

std::optional<Host::Value> DesktopHost::call(std::string_view method, std::string_view signature,
                                             const Arguments& arguments) {
    // A known name with a different signature counts as unknown too.
    const auto found = methods_.find(fmt::format("{}{}", method, signature));
    if (found == methods_.end()) return std::nullopt;
    return found->second(arguments);
}

bool DesktopHost::setAnswer(std::string_view question, std::string_view value) {
    int* answer = question == "network"  ? &networkStatus_
                  : question == "video"  ? &videoReady_
                  : question == "rating" ? &ratingWanted_
                                         : nullptr;
    // Both the question and the number are checked before anything is written, so a refused call
    // changes no answer.
    const std::optional<int> number = engine::parseNumber<int>(value);
    if (!answer || !number) return false;
    *answer = *number;
    return true;
}

void DesktopHost::provideDevice() {
    provide("getUid", kReturnsText, [this] { return deviceId(); });
    provide("getLanguage", kReturnsText, [] { return engine::Locale::ofUser().language; });
    provide("getCountryCode", kReturnsText, [] { return engine::Locale::ofUser().country; });
    provide("getVersionCode", kReturnsText, [] { return std::string(VOROZIZ_VERSION); });
    provide("getNetworkStatus", "()I", [this] { return networkStatus_; });
    provide("copyToClip", "(Ljava/lang/String;)V", [](const Arguments& arguments) {
        // at and get throw if the arguments do not match the signature, which promises one text.
        engine::display().setClipboardText(std::get<std::string>(arguments.at(0)));
    });
}

void DesktopHost::provideAdverts() {
    provide("getLoadingMaxDuration", "()I", kZero);
    provide("showLoadingAdvertise", "()V", kNothing);
    provide("showAdvertise", "()V", kNothing);
    provide("showBanner", "()V", kNothing);
    provide("hideBanner", "()V", kNothing);
    provide("hasNativeAd", "()I", kZero);
    provide("showNativeAd", "(IIIIII)V", kNothing);
    provide("closeNativeAd", "()V", kNothing);
    provide("getGiftCount", "()I", kZero);
    provide("showGift", "()V", kNothing);
    // There is no advert to wait for, so the callback runs before the game's own call has
    // returned.
    provide("showGiftAd", "()V", [] { Natives::nativeGiftAdCallback(kGiftShown); });
    provide("hasVideoAd", "(I)I", [this] { return videoReady_; });
    provide("seeReardsVideo", "(I)V",
            [this](const Arguments& arguments) { playVideo(std::get<int>(arguments.at(0))); });
}

void DesktopHost::providePages() {
    provide("isShowCommunity", "()I", kZero);
    provide("goCommunity", "()V", kNothing);
    provide("jumpMarket", "()V", kNothing);
    provide("shareToFriends", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", kNothing);
    // The number in the signature is not needed, so the function leaves it out. The prompt carries
    // ratingWanted_ itself, and with 0 the text is empty.
    provide("getCommentsContent", "(I)Ljava/lang/String;",
            [this] { return ratingWanted_ ? ratingPrompt(ratingWanted_) : std::string(); });
    provide("userComments", "(I)V", kNothing);
}

void DesktopHost::provideAccountsAndExit() {
    // Both logins report their failure at once, from within the call.
    provide("clickFaceBookLoginFun", "()V", [] { Natives::loginfail("facebook"); });
    provide("clickGoogleLoginFun", "()V", [] { Natives::loginfail("google"); });
    provide("clickLogoutFun", "()V", kNothing);
    // Back on the main menu calls nothing but this, so it has to lead the way out.
    provide("rateGame", "()V", Natives::nativeExitDialog);
    provide("confirmExit", "()V", beginExit);
    provide("exitApp", "()V", saveAndQuit);
}

// Looks in the member, then in the store, and only then makes a new id, which is saved so that the
// next start finds the same one. The reference is good for as long as the host lives.
const std::string& DesktopHost::deviceId() {
    if (deviceId_.empty()) deviceId_ = engine::store().get(kDeviceIdKey).value_or("");
    if (deviceId_.empty()) {
        deviceId_ = newDeviceId();
        // Plain text, not a record's blob; a refused write is held and tried again with the records.
        SaveUtils::saveValue(deviceId_, kDeviceIdKey);
    }
    return deviceId_;
}

void DesktopHost::playVideo(int placement) {
    // A double click must not earn the reward twice.
    if (video_.get() && video_.get()->isPlaying()) return;
    // video_ is weak: the card's clock keeps it alive, and once the card is gone the check above
    // lets a new video start.
    video_ = VideoCard::play([placement](bool watched) { Natives::nativeVideoCallback(placement, watched); });
}
