// The local server's shop, chest, video rewards and wheel.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Classes/server/FakeServer.h"
#include "Classes/server/ServerText.h"
#include "engine/core/Random.h"

namespace {

/// The wheel pays multiples of this.
constexpr int kWheelStep = 10;

/// From -1 up to 1.
float drawSwing() {
    // The value is 2 * unit - 1, so a draw of 0 gives -1, 0.5 gives 0 and 0.75 gives 0.5.
    return std::fma(2.0f, engine::random::libcUnit(), -1.0f);
}

float share(const CryptoNum& percent) {
    return static_cast<float>(percent.get()) / 100;
}

/// From base - spread to just below base + spread, which rounding alone could otherwise reach.
int drawAmount(int base, int spread) {
    // With a base of 100 and a spread of 20, a swing of -1 gives 80, and one just below 1 gives
    // 119.
    const float amount = std::fma(static_cast<float>(spread), drawSwing(), static_cast<float>(base));
    // The inner max covers a spread of 0, where the cap must be the base itself and not base - 1.
    return std::min(static_cast<int>(amount), base + std::max(spread - 1, 0));
}

// Walks along the weights until the point falls inside one. With weights 10, 30 and 60 and a point
// of 35, the first sector leaves 25, which is below 30, so index 1 is drawn. A sector of weight 0
// is never hit by this test.
int drawSector(const ParamTable& params) {
    int totalWeight = 0;
    for (const auto& sector : params.wheelSectors) totalWeight += sector.weight.get();

    float point = engine::random::libcUnit() * static_cast<float>(totalWeight);
    for (int index = 0; index < std::ssize(params.wheelSectors); ++index) {
        const auto weight = static_cast<float>(params.wheelSectors[index].weight.get());
        if (point < weight) return index;
        point -= weight;
    }
    // Reached when rounding leaves the point at or past the last weight.
    return 0;
}

}  // namespace

void FakeServer::buyItem(const std::string& /*uid*/, int cueId, const std::string& /*token*/,
                         const Reply<int>& reply) {
    std::vector<int> owned = stringToIntVector(userTable.items, ',');
    if (std::ranges::count(owned, cueId) > 0) return answer(reply, ResultCode::kCueAlreadyOwned, 0);
    const auto cue = std::ranges::find(cues, cueId, [](const CueRow& row) { return row.id.get(); });
    if (cue == cues.end()) return answer(reply, ResultCode::kNoSuchCue, 0);
    // The discount is the percentage still to pay: a price of 200 with a discount of 80 costs 160.
    const int charge = cue->price.get() * cue->discount.get() / 100;
    if (charge > userTable.coins.get()) return answer(reply, ResultCode::kCueTooDear, 0);

    // The owned cues are stored as comma-separated text, so the list is rebuilt from the sorted
    // numbers: "0,3" plus cue 2 becomes "0,2,3".
    owned.push_back(cueId);
    std::ranges::sort(owned);
    stringToCharArray(fmt::to_string(fmt::join(owned, ",")), userTable.items);
    userTable.coins += -charge;
    saveData();
    answer(reply, ResultCode::kSuccess, charge);
}

LotteryData FakeServer::drawPrize(bool videoReady) {
    float coinsChance = share(paramTable.lotteryCoinsChance);
    float nothingChance = 1 - coinsChance - share(paramTable.lotteryKeyChance);
    // Without a video the key prize is left out and its share is spread over the other two in
    // proportion. With 50 % coins and 20 % key, nothing has 0.3; coins then become 0.5 / 0.8 =
    // 0.625 and nothing 0.375.
    if (!videoReady) {
        coinsChance /= coinsChance + nothingChance;
        nothingChance = 1 - coinsChance;
    }

    const float draw = engine::random::libcUnit();
    if (draw < nothingChance) return {.prize = LotteryData::kNothing};
    // Testing videoReady again keeps rounding in the chances from letting a key prize through when
    // there is no video.
    if (!videoReady || draw < nothingChance + coinsChance) {
        const int coins = drawAmount(paramTable.lotteryCoinsBase.get(), paramTable.lotteryCoinsSpread.get());
        userTable.coins += coins;
        return {.prize = LotteryData::kCoins, .coins = coins};
    }
    const int coins =
        drawAmount(paramTable.lotteryKeyCoinsBase.get(), paramTable.lotteryKeyCoinsSpread.get());
    // These coins are not added to the balance yet. They wait under the key until getLotteryCoins
    // claims them.
    return {.prize = LotteryData::kCoinsForVideo, .coins = coins, .key = offerReward(coins)};
}

void FakeServer::clickLottery(const std::string& /*uid*/, const std::string& /*token*/, int adFlag,
                              const Reply<LotteryData>& reply) {
    // A locked chest is no error: the reply is kSuccess with only the waiting time set.
    if (const int wait = lotteryWait(); wait > 0) {
        return answer(reply, ResultCode::kSuccess, LotteryData{.lottery_wait_time = wait});
    }

    LotteryData draw = drawPrize(adFlag != 0);
    // The last draw of a round locks the chest and refills the count at once. With lotteryDraws at
    // 3, the draws leave 2, then 1, then 3 together with a waiting time.
    if (userTable.lotteryNum.get() > 1) {
        userTable.lotteryNum += -1;
    } else {
        draw.lottery_wait_time = lockChest();
        userTable.lotteryNum = paramTable.lotteryDraws;
    }
    draw.lottery_num = userTable.lotteryNum.get();
    userTable.lotteryDrawTime.set(now());
    saveData();
    answer(reply, ResultCode::kSuccess, draw);
}

// There is one pending reward, shared by the chest and the video ads. A new offer replaces it, so
// an older key no longer matches, claimed or not.
std::string FakeServer::offerReward(int coins) {
    rewardKeyCount += 1;
    rewardKey = intToString(rewardKeyCount.get());
    rewardCoins.set(coins);
    rewardClaimed.set(0);
    return rewardKey;
}

// The key is compared before the claimed flag, so the caller's own code is used only for a wrong
// key. A second claim with the right key pays nothing and gets kNotFound.
int FakeServer::collectReward(const std::string& key, int wrongKeyCode) {
    if (key != rewardKey) return wrongKeyCode;
    if (rewardClaimed.get() != 0) return ResultCode::kNotFound;
    userTable.coins += rewardCoins.get();
    rewardClaimed.set(1);
    saveData();
    return ResultCode::kSuccess;
}

void FakeServer::getLotteryCoins(const std::string& /*uid*/, const std::string& /*token*/,
                                 const std::string& key, const Reply<>& reply) {
    answer(reply, collectReward(key, ResultCode::kNotFound));
}

void FakeServer::getVideoAds(const std::string& /*uid*/, const std::string& /*token*/,
                             const Reply<VideoData>& reply) {
    const int coins = paramTable.videoAdsCoins.get();
    answer(reply, ResultCode::kSuccess, VideoData{offerReward(coins), coins});
}

void FakeServer::getVideoAdsCoins(const std::string& /*uid*/, const std::string& /*token*/,
                                  const std::string& key, const Reply<>& reply) {
    answer(reply, collectReward(key, ResultCode::kWrongVideoKey));
}

// Only computes the result; the caller books it. With a prize of 200 and a wheelSpread of 25, the
// spread is 50; a swing of 0.5 gives 225, cut to 220 by the division by kWheelStep. The sector is
// reported counting from 1.
WheelData FakeServer::spinWheel() const {
    const int sector = drawSector(paramTable);
    const int base = paramTable.wheelSectors[sector].prize.get();
    const int spread = base * paramTable.wheelSpread.get() / 100;
    const int amount = base + static_cast<int>(static_cast<float>(spread) * drawSwing());
    return {.prize = sector + 1, .coins = amount / kWheelStep * kWheelStep};
}

void FakeServer::getWheelResult(const Reply<WheelData>& reply) {
    const int cost = paramTable.wheelCost.get();
    if (userTable.coins.get() < cost) return answer(reply, ResultCode::kSpinTooDear, WheelData{});

    const WheelData spin = spinWheel();
    // Cost and prize are booked as one change: a cost of 50 and a prize of 220 add 170.
    userTable.coins += spin.coins - cost;
    saveData();
    answer(reply, ResultCode::kSuccess, spin);
}
