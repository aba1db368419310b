/*
 * Offers a guest login and waits for its outcome. A tap on the button starts the login and turns
 * waiting on; the result comes back as an event, not as a return value. Success runs the stored
 * callback and closes the box, while a failure or a timeout turns waiting off again, so the player
 * can retry in the same box.
 */
#include "Classes/dialogs/online/LoginMsgBox.h"

#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/LanguageUtils.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"

using namespace engine;

LoginMsgBox* LoginMsgBox::show(BaseScene* screen, Callback afterLogin, bool modal) {
    auto* box = engine::create<LoginMsgBox>();
    if (!box) return nullptr;
    box->afterLogin_ = std::move(afterLogin);
    box->present(screen, modal);
    // Written after `present`, so it holds whatever `modal` was.
    box->bCloseByBackKey = true;
    Callbacks::onMainScenePopLoginLayer();
    return box;
}

bool LoginMsgBox::init() {
    if (!MsgBox::init()) return false;
    setDialog(ImageView::createSliced("kelto_mb_bg.png", {160, 118, 41, 25}, {480, 300}));

    Sprite* title = Sprite::fromFrame("kelto_title_login.png");
    LanguageUtils::setSpriteForMuiltLanguage(title, "kelto_title_login");
    title->setPosition({240, 255});
    dialog->addChild(title);

    const auto logIn = [this] {
        Tool::clickAnonymityLogin();
        setWaiting(true);
    };
    MyBtn* guest = MyBtn::create(logIn, {240, 110}, ActionType::NONE, 0.3f, "kelto_main_btn_guest.png");
    guest->setName("btn_guest");
    dialog->addChild(guest);
    buttons_.push_back(guest);

    bindCustomEvent();
    return true;
}

void LoginMsgBox::onEnter() {
    MsgBox::onEnter();
    for (MyBtn* button : buttons_) button->show();
}

void LoginMsgBox::setAllBtnsEnabled(bool enabled) {
    for (MyBtn* button : buttons_) {
        UiUtils::setUsable(button->uiButton, enabled);
    }
}

// The loading sign and the buttons change together: while a login is pending, no second one can be
// started from here.
void LoginMsgBox::setWaiting(bool waiting) {
    getLoading()->setVisible(waiting);
    setAllBtnsEnabled(!waiting);
}

void LoginMsgBox::bindCustomEvent() {
    events().listen(this, GameEvents::kGetPlayerForLogin, [this] {
        // The event can arrive without a login having succeeded; the box then stays open for
        // another try.
        if (!Global::bLogined) return setWaiting(false);
        // Emptying the field first means that a repeated event finds no callback left to run.
        notify(std::exchange(afterLogin_, nullptr));
        close();
    });
    for (const char* failure : {GameEvents::kLoginFail, GameEvents::kLogTimeout}) {
        events().listen(this, failure, [this] { setWaiting(false); });
    }
}
