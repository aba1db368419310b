#pragma once

#include <string>

#include "Classes/server/Server.h"

namespace engine {
class Node;
class Particles;
}  // namespace engine

/// What the dialogs that hand out coins have in common.
class RewardUtils {
public:
    /// `Server::getLotteryCoins` or `Server::getVideoAdsCoins`.
    using Claim = decltype(&Server::getVideoAdsCoins);

    /// Collects the player's pending video reward. The reply pays it whether or not the dialog that asked
    /// is still there, and announces the outcome with CE_VIDEO_ADS_ADD_COINS.
    static void claimVideoReward(Claim claim, int requestNumber);

    /// Gives a state image of a watch button its advert tag and these words.
    static void labelWatchImage(engine::Node* image, const std::string& words);
    /// One burst, which removes itself.
    static engine::Particles* createConfetti(int count);

    static void showToast(const std::string& text);
    /// The text of that key with the code behind it.
    static void showFailure(const char* key, int code);
};
