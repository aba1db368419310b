/*
 * Writes the wins, the losses and the share of games won into a panel's labels.
 */
#include "Classes/dialogs/rewards/WinRecord.h"

#include <fmt/core.h>

#include "Classes/state/LanguageUtils.h"

void showWinRecord(engine::Node* panel, const std::string& prefix, int won, int lost) {
    const auto wins = static_cast<float>(won);
    // Without a win the rate is 0, which also avoids dividing 0 by 0. Two won and one lost give
    // "66.7%".
    const float percent = won > 0 ? wins * 100 / (wins + static_cast<float>(lost)) : 0;
    LanguageUtils::setLblString(panel, prefix + "_win", std::to_string(won));
    LanguageUtils::setLblString(panel, prefix + "_lose", std::to_string(lost));
    LanguageUtils::setLblString(panel, prefix + "_rate", fmt::format("{:.1f}%", percent));
}
