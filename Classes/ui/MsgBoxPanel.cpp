/*
 * Installs a dialog's panel, fits it to the layer and fills it with buttons and a spinner.
 * `setDialog`, directly or through `loadDialog`, has to come first, because `adoptButton`,
 * `bindPlainButton` and `addButton` go straight to `dialog`. `scaleDialog`, `hitTestForDialog` and
 * `getLoading` accept that there is no panel yet.
 */
#include <algorithm>

#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/MsgBox.h"
#include "Classes/ui/MyBtn.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"

using namespace engine;

namespace {

constexpr int kPanelZ = 100;
constexpr int kSpinnerZ = 100;
constexpr const char* kSpinnerName = "rotate_loading";
constexpr Color kSpinnerColor{255, 230, 228};
/// What a panel keeps free above and below it together, in its own units.
constexpr float kPanelMargins = 20;

}  // namespace

void MsgBox::setDialog(Node* panel) {
    if (dialog) dialog->removeFromParent();
    dialog = panel;
    if (!panel) return;
    dialogSize = panel->size();
    dialogPos = size().center();
    panel->setAnchor({0.5f, 0.5f});
    panel->setPosition(dialogPos);
    // While the panel is hidden, `hitTestForDialog` reports no hit, even for a touch within its
    // bounds.
    panel->setVisible(false);
    addChild(panel, kPanelZ);
    scaleDialog();
}

Node* MsgBox::loadDialog(const std::string& layout) {
    setDialog(loadLayoutOrBlank(layout));
    return dialog;
}

void MsgBox::scaleDialog() {
    if (!dialog) return;
    // Shrinks but never enlarges. On a layer 640 high, a panel of 700 gets 640 / 720, about 0.89,
    // while one of 600 would get 1.03 and stays at 1.
    dialogScale = std::min(1.0f, size().height / (dialog->size().height + kPanelMargins));
    dialog->setScale(dialogScale);
}

bool MsgBox::hitTestForDialog(const Touch& touch) {
    return dialog && dialog->isVisible() && dialog->containsWorldPoint(touch.location);
}

MyBtn* MsgBox::adoptButton(std::string_view path, Callback onClick, const ButtonOptions& options) {
    return MyBtn::adopt(dialog->child<Button>(path), std::move(onClick), options);
}

void MsgBox::bindPlainButton(std::string_view path, std::string_view localImage, Callback onClick) {
    auto* button = dialog->child<Button>(path);
    button->onClick = std::move(onClick);
    LanguageUtils::setBtnTextureForMuiltLanguage(button, localImage);
}

MyBtn* MsgBox::addButton(const std::string& image, Vec2 position, Callback onClick,
                         const ButtonOptions& options) {
    MyBtn* button =
        MyBtn::create(std::move(onClick), position, ActionType::NONE, MyBtn::kDefaultDuration, image);
    button->configure(options);
    dialog->addChild(button);
    button->show();
    return button;
}

Callback MsgBox::runAndClose(const Callback& action) {
    // The lambda keeps a reference to the member, not a copy, so a callback assigned after the
    // button was made still runs. The action comes before `close`, so it finds the dialog still
    // open.
    return [this, &action] {
        notify(action);
        close();
    };
}

Sprite* MsgBox::createLoading() {
    Sprite* spinner = Sprite::fromFile("local/kelto_loading0.png");
    spinner->run(act::forever(act::rotateBy(1, 360)));
    return spinner;
}

Sprite* MsgBox::getLoading() {
    if (!dialog) return nullptr;
    // The name is what makes a second call return the same spinner. The spinner belongs to the
    // panel, so a new panel gets its own.
    if (auto* found = dialog->findChild<Sprite>(kSpinnerName)) return found;
    Sprite* spinner = createLoading();
    spinner->setName(kSpinnerName);
    spinner->setColor(kSpinnerColor);
    spinner->setPosition(dialog->size().center());
    dialog->addChild(spinner, kSpinnerZ);
    return spinner;
}
