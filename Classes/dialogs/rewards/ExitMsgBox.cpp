/*
 * Shows one of three questions and, for quitting, a line about the saved progress. `init` loads
 * the translated picture of every wording, and `setMode` later picks one through the table, which
 * also names the advert kind. Yes leads to `onYes` or to popping the scene, while No closes the
 * dialog.
 */
#include "Classes/dialogs/rewards/ExitMsgBox.h"

#include <algorithm>

#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SaveUtils.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

struct Wording {
    ExitMsgBox::Mode mode;
    const char* sprite;
    const char* image;
    NativeAdKind adKind;
};

constexpr Wording kWordings[] = {
    {ExitMsgBox::Mode::Return, "str_return", "kelto_mb_config_str_return", NativeAdKind::ExitReturn},
    {ExitMsgBox::Mode::Quit, "str_quit", "kelto_mb_config_str_quit", NativeAdKind::ExitQuit},
    {ExitMsgBox::Mode::Escape, "str_esc", "kelto_mb_config_str_esc", NativeAdKind::ExitEsc},
};

}  // namespace

bool ExitMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::ExitQuit;
    loadDialog("csb/ExitMsgBox.csb");
    for (const Wording& wording : kWordings) {
        LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>(wording.sprite), wording.image);
    }
    bindPlainButton("btn_yes", "kelto_mb_yes", [this] { btnExitYesCallback(); });
    bindPlainButton("btn_no", "kelto_mb_no", [this] { btnExitNoCallback(); });
    showQuitDetail(true);
    return true;
}

void ExitMsgBox::open() {
    // The remembered flag keeps the line hidden when a dialog in Return or Escape mode is opened
    // again.
    if (bClosed) showQuitDetail(quitDetailShown_);
    MsgBox::open();
}

void ExitMsgBox::setMode(Mode mode) {
    const Wording* chosen = std::ranges::find(kWordings, mode, &Wording::mode);
    // A mode without a table entry leaves the dialog as it was.
    if (chosen == std::end(kWordings)) return;
    nativeAdKind = chosen->adKind;
    // Comparing addresses works because `chosen` points into the table being walked. For Escape,
    // `str_esc` is shown and the other two are hidden.
    for (const Wording& wording : kWordings) dialog->child(wording.sprite)->setVisible(&wording == chosen);
    showQuitDetail(mode == Mode::Quit);
}

void ExitMsgBox::showQuitDetail(bool shown) {
    quitDetailShown_ = shown;
    auto* detail = dialog->child<Text>("quit_detail");
    detail->setVisible(shown);
    if (shown)
        detail->setText(
            LanguageUtils::getRcString(SaveUtils::allSaved() ? "strProgressSaved" : "strUnsaved"));
}

void ExitMsgBox::btnExitYesCallback() {
    if (onYes) {
        notify(onYes);
    } else {
        director().popScene();
    }
}

void ExitMsgBox::btnExitNoCallback() {
    close();
}
