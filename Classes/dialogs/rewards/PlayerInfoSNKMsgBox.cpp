/*
 * Writes saved snooker wins and losses into the rows of a loaded layout each time the dialog
 * opens.
 */
#include "Classes/dialogs/rewards/PlayerInfoSNKMsgBox.h"

#include <array>

#include "Classes/dialogs/rewards/WinRecord.h"
#include "Classes/state/Global.h"

bool PlayerInfoSNKMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::PlayerInfoSnooker;
    loadDialog("csb/PlayerInfoSNKMsgBox.csb");
    return true;
}

void PlayerInfoSNKMsgBox::open() {
    MsgBox::open();
    updateInfo();
}

void PlayerInfoSNKMsgBox::updateInfo() {
    // The position here is also the index into the saved wins and losses, so the order must match
    // theirs.
    constexpr std::array kRows{"fnt_snk_easy", "fnt_snk_medium", "fnt_snk_hard"};
    const GameSaveData& saved = Global::gameSaveData;
    for (std::size_t level = 0; level < kRows.size(); ++level) {
        showWinRecord(dialog, kRows[level], saved.snookerWins[level], saved.snookerLosses[level]);
    }
}
