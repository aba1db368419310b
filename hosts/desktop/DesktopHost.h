#pragma once

#include <functional>
#include <map>

#include "Classes/platform/Host.h"
#include "engine/core/Object.h"

class VideoCard;

/// The desktop's answers to the game's host calls. There is no advert network, store or account here: what
/// needs one shows nothing or fails politely, and a rewarded video is a VideoCard.
///
/// It is the installed host for as long as it lives.
class DesktopHost : public Host {
public:
    DesktopHost();
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    std::optional<Value> call(std::string_view method, std::string_view signature,
                              const Arguments& arguments) override;

    /// For tools: "network" is 1 (up) or -1 (down), "video" whether one is ready, and "rating" whether a win
    /// brings the rating dialog, both 1 or 0. False for another question or a value that is no number.
    bool setAnswer(std::string_view question, std::string_view value);

private:
    template <class Function>
    void provide(std::string_view method, std::string_view signature, Function function);
    void provideDevice();
    void provideAdverts();
    void providePages();
    void provideAccountsAndExit();

    const std::string& deviceId();
    void playVideo(int placement);

    /// By name and signature, joined.
    std::map<std::string, std::function<Value(const Arguments&)>> methods_;
    std::string deviceId_;
    engine::Weak<VideoCard> video_;
    int networkStatus_ = 1;
    int videoReady_ = 1;
    int ratingWanted_ = 0;
};
