/*
 * Ties three settings to a check box and a row button each. `bindSwitch` gives both controls of a
 * pair the same apply function, so a change has one effect whichever is tapped. `init` sets the
 * boxes from the saved flags before the player can touch them. The effects row alone gets extra
 * handling, split between `init` and `open`, because its click must follow the new effects volume.
 */
#include "Classes/dialogs/rewards/ConfigMsgBox.h"

#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/state/SoundManager.h"
#include "Classes/ui/MyBtn.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CheckBox.h"

using namespace engine;

namespace {

// `init` gives the row this name and `open` looks it up again, so both must use the same constant.
constexpr char kEffectsRow[] = "mybtn_effe";

void playClick() {
    SoundManager::playEffect("sound/btn.mp3");
}

float volumeFor(bool on) {
    return on ? GameSaveData::kDefaultVolume : 0;
}

void switchMusic(bool on) {
    SoundManager::setBackgroundMusicVolume(volumeFor(on));
}

void switchEffects(bool on) {
    SoundManager::setEffectsVolume(volumeFor(on));
}

void switchHand(bool left) {
    // The flag is stored before the event goes out, so a listener that reads it sees the new side.
    Global::gameSaveData.bSwitchHand = left;
    Global::bGameSaveDirty = true;
    events().emit(GameEvents::kSwitchHand);
}

/// Wires the check box "cb_<setting>" and its row button "btn_<setting>", which it returns.
MyBtn* bindSwitch(MsgBox& settings, const std::string& setting, bool on, void (*apply)(bool)) {
    auto* box = settings.dialog->child<CheckBox>("cb_" + setting);
    box->setChecked(on);
    box->onChange = [apply](bool checked) {
        // Applied before the click: turning effects on is heard, turning them off is silent.
        apply(checked);
        playClick();
    };
    const auto toggle = [box, apply] {
        box->setChecked(!box->isChecked());
        apply(box->isChecked());
    };
    return settings.adoptButton("btn_" + setting, toggle, {.ghost = false});
}

}  // namespace

bool ConfigMsgBox::init() {
    if (!MsgBox::init()) return false;
    nativeAdKind = NativeAdKind::Config;
    loadDialog("csb/ConfigMsgBox.csb");
    LanguageUtils::setSpriteForMuiltLanguage(dialog->child<Sprite>("title"), "kelto_mb_config_option");

    const GameSaveData& saved = Global::gameSaveData;
    bindSwitch(*this, "bgm", saved.bMusicOn, switchMusic);
    bindSwitch(*this, "left_hand", saved.bSwitchHand, switchHand);
    MyBtn* effects = bindSwitch(*this, "effe", saved.bEffectsOn, switchEffects);
    effects->setName(kEffectsRow);
    // The capture copies the old callback before the assignment replaces it, so the wrapper calls
    // the plain toggle and not itself.
    effects->clickCallback = [toggle = effects->clickCallback] {
        toggle();
        playClick();
    };
    return true;
}

void ConfigMsgBox::open() {
    MsgBox::open();
    // The framework's click would sound before the switch changes, and so when effects are being turned off.
    if (auto* effects = dialog->findChild<MyBtn>(kEffectsRow)) effects->uiButton->onTouch = nullptr;
}
