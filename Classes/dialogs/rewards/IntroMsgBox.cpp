/*
 * Shows the one panel of the layout that fits the current mode and rule. `init` hides all panels,
 * picks one by name, fills and shades it, and only then shows it. `open` starts a timer that may
 * close the dialog.
 */
#include "Classes/dialogs/rewards/IntroMsgBox.h"

#include <fmt/core.h>

#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/ShaderUtils.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Must hold every name `panelOfCurrentGame` can return, since `init` hides just these.
constexpr const char* kPanels[] = {"pnl_chall", "pnl_extre", "pnl_8ball", "pnl_9ball", "pnl_snk", "pnl_null"};
constexpr int kChallengeLabels = 5;
constexpr float kAutoHideSeconds = 3;

const char* panelOfCurrentGame() {
    if (Global::gMode == GameMode::Levels) return "pnl_chall";
    if (Global::gMode == GameMode::Endless) return "pnl_extre";
    // The rule counts only in a match; the other modes are settled before the switch.
    if (Global::gMode != GameMode::Match) return "pnl_null";
    switch (Global::gRule) {
        case GameRule::Ball8: return "pnl_8ball";
        case GameRule::Ball9: return "pnl_9ball";
        case GameRule::Snooker: return "pnl_snk";
        default: return "pnl_null";
    }
}

void shadeBalls(const Node& panel) {
    for (Node* child : panel.children()) {
        auto* picture = dynamic_cast<Sprite*>(child);
        // Looks at direct children only, and skips those that are not sprites or whose name lacks
        // the prefix.
        if (picture && picture->name().starts_with("ball")) ShaderUtils::setShaderBallThumb(picture);
    }
}

}  // namespace

bool IntroMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::Intro;
    Node* layout = loadDialog("csb/MsgBoxIntro.csb");
    for (const char* name : kPanels) layout->child(name)->setVisible(false);

    Node* panel = layout->child(panelOfCurrentGame());
    initAllLblContent(panel);
    shadeBalls(*panel);
    panel->setVisible(true);
    return true;
}

void IntroMsgBox::initAllLblContent(Node* panel) {
    if (Global::gMode != GameMode::Levels) return;
    for (int i = 1; i <= kChallengeLabels; ++i) {
        LanguageUtils::setLblStringByRc(panel, fmt::format("lbl{}", i), fmt::format("strChallTips{}", i));
    }
}

void IntroMsgBox::open() {
    MsgBox::open();
    scheduleOnce("autoHide", kAutoHideSeconds, [this] {
        // Both flags are read when the timer fires, so `bAutoHide` may still be set after opening,
        // and a dialog closed by hand is not closed twice.
        if (bAutoHide && !bClosed) close();
    });
}
