/*
 * Fills a record dialog in two stages. The title and captions do not depend on the record, so init
 * sets them once, while updateInfo writes the win and loss figures, and open calls it after the
 * base class has opened the dialog.
 */
#include "Classes/dialogs/rewards/PlayerInfoMsgBox.h"

#include <utility>

#include "Classes/dialogs/rewards/WinRecord.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "engine/render/Sprite.h"

namespace {

// Pairs layout labels with text keys. Two labels may share a key: Text_3 and Text_3_3 both show
// strUserInfoLbl3.
constexpr std::pair<const char*, const char*> kCaptionKeys[] = {
    {"p1", "strUserInfoLbl1"},       {"p2", "strUserInfoLbl2"},         {"Text_3", "strUserInfoLbl3"},
    {"Text_3_3", "strUserInfoLbl3"}, {"Text_3_0", "strUserInfoLbl4"},   {"Text_3_4", "strUserInfoLbl4"},
    {"Text_3_1", "strUserInfoLbl5"}, {"Text_3_4_0", "strUserInfoLbl5"},
};

}  // namespace

bool PlayerInfoMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::PlayerInfo;
    loadDialog("csb/PlayerInfoMsgBox.csb");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<engine::Sprite>("title"), "kelto_mb_title_record");
    for (const auto& [label, key] : kCaptionKeys) LanguageUtils::setLblStringByRc(dialog, label, key);
    return true;
}

void PlayerInfoMsgBox::open() {
    MsgBox::open();
    updateInfo();
}

void PlayerInfoMsgBox::updateInfo() {
    const GameSaveData& saved = Global::gameSaveData;
    showWinRecord(dialog, "fnt_8", saved.ball8Wins, saved.ball8Losses);
    showWinRecord(dialog, "fnt_9", saved.ball9Wins, saved.ball9Losses);
}
