/*
 * Fills and changes a player's record, whose numbers pass through the encoding of `CryptoNum`. The
 * cue list is filled through `buyCue`, and a cue has to be on it before `useCue` selects it.
 * Replacing the list does not touch the selected cue; `resetCue` sets both.
 */
#include "Classes/state/EncryptedPlayerInfo.h"

#include <algorithm>

#include "Classes/platform/Tool.h"
#include "Classes/state/Global.h"
#include "Classes/state/NumberRange.h"
#include "engine/core/Random.h"

namespace {

constexpr int kStarterCue = 0;
constexpr int kNickNameDisplayWidth = 12;

}  // namespace

EncryptedPlayerInfo::EncryptedPlayerInfo() {
    aiSkill.set(engine::random::integer(0, kPersonalityCount - 1));
    resetCue();
}

EncryptedPlayerInfo& EncryptedPlayerInfo::operator=(const EncryptedPlayerInfo& other) {
    // Where a new field is declared decides its fate: one in `PlayerProfile` is replaced here, one
    // in `EncryptedPlayerInfo` survives.
    PlayerProfile::operator=(other);
    return *this;
}

bool EncryptedPlayerInfo::isCueBought(int cueId) const {
    return std::ranges::find(boughtCues, cueId, &CryptoNum::get) != boughtCues.end();
}

bool EncryptedPlayerInfo::useCue(int cueId) {
    if (!isCueBought(cueId)) return false;
    cueIdUsing.set(cueId);
    return true;
}

void EncryptedPlayerInfo::addCoins(int amount) {
    // A purse of 100 and an amount of -250 give -150, which the clamp below lifts to 0.
    coins += amount;
    coins.set(kCounts.clamp(coins.get()));
}

void EncryptedPlayerInfo::buyCue(int cueId) {
    // Only records ownership: it takes no coins and does not look for an entry with the same id.
    boughtCues.emplace_back(cueId);
}

void EncryptedPlayerInfo::resetCue() {
    initCueList({kStarterCue});
    cueIdUsing.set(kStarterCue);
}

void EncryptedPlayerInfo::initCueList(const std::vector<int>& cueIds) {
    boughtCues.clear();
    for (const int cueId : cueIds) buyCue(cueId);
}

void EncryptedPlayerInfo::initItemList(const std::map<int, int>& counts) {
    itemList.clear();
    for (const auto& [id, count] : counts) itemList[id].set(count);
}

int EncryptedPlayerInfo::getLongAiminglineLen() const {
    return lineFlag.get() == 0 ? 0 : Global::longAiminglineLen.get();
}

std::string EncryptedPlayerInfo::getNickName() const {
    return Tool::subStringUtf8(nickName, kNickNameDisplayWidth);
}
