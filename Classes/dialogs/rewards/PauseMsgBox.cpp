/*
 * Builds the pause dialog from its layout: a title picture in the player's language and three
 * buttons, each wired to one of the callbacks that the dialog's owner supplies.
 */
#include "Classes/dialogs/rewards/PauseMsgBox.h"

#include "Classes/state/LanguageUtils.h"
#include "engine/render/Sprite.h"

bool PauseMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::Pause;
    loadDialog("csb/PauseMsgBox.csb");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<engine::Sprite>("sprite_pause"),
                                             "kelto_mb_title_pause");
    bindPlainButton("btn_resume", "kelto_mb_btn_resume", runAndClose(onResume));
    bindPlainButton("btn_restart", "kelto_mb_btn_restart", runAndClose(onRestart));
    bindPlainButton("btn_quit", "kelto_mb_btn_quit", runAndClose(onQuit));
    return true;
}
