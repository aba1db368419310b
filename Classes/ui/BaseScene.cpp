/*
 * Runs a screen: it draws the background, saves the game's data on leaving, keeps the list of
 * dialogs and decides what the Back key does. A released key goes to `closeMsgBox` first, and only
 * when that closes nothing does `exit` act by `exitMode`. Dialogs may stay listed while closed, so
 * `bClosed` tells which ones count as open. Calls that must wait for a dialog that comes first
 * gather in `heldForFirstDialogs_` until that dialog's `close` calls `releaseHeld`.
 */
#include "Classes/ui/BaseScene.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <utility>

#include "Classes/dialogs/rewards/CommentMsgBox.h"
#include "Classes/dialogs/rewards/ConfigMsgBox.h"
#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/platform/Callbacks.h"
#include "Classes/platform/Tool.h"
#include "Classes/scenes/LoadingScene.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/Global.h"
#include "Classes/state/JsonReader.h"
#include "Classes/ui/MsgBox.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/UiUtils.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr int kBackgroundZ = -100;
/// What the background has to spare, so that no seam shows at the screen's edge.
constexpr Size kBackgroundBleed{2, 2};
constexpr int kRatingPrompt = 1;

}  // namespace

Scene* BaseScene::createScene() {
    return sceneWith(engine::create<BaseScene>());
}

Scene* BaseScene::sceneWith(BaseScene* screen) {
    if (!screen) return nullptr;
    Scene* scene = Scene::create();
    scene->addChild(screen);
    return scene;
}

BaseScene* BaseScene::current() {
    if (const Scene* scene = director().runningScene()) {
        for (Node* child : scene->children()) {
            if (auto* screen = dynamic_cast<BaseScene*>(child)) return screen;
        }
    }
    return nullptr;
}

void BaseScene::goToScene(TargetScene target) {
    if (Scene* loading = LoadingScene::createScene(target)) director().replaceScene(loading);
}

bool BaseScene::init() {
    if (!Node::init()) return false;
    _vsize = director().visibleSize();
    setSize(_vsize);
    createBackground();
    bindKeyBoardEvent();
    bindBaseCustomEvent();
    return true;
}

void BaseScene::onEnter() {
    Node::onEnter();
    UiUtils::addEffectToBtn(this);
}

void BaseScene::onExit() {
    Global::saveData();
    Node::onExit();
}

void BaseScene::bindKeyBoardEvent() {
    keyboardListener = events().listenToKeys(this);
    keyboardListener->onReleased = [this](Key key) {
        if (key == Key::Back || key == Key::Return) onKeyExitReleased();
    };
}

void BaseScene::bindBaseCustomEvent() {
    events().listen(this, GameEvents::kEnterBackground, [] { Global::saveData(); });
    // Unlike `exit`, this path goes on without asking `Callbacks::onAppExit`.
    events().listen(this, GameEvents::kShowExitMb, [this] {
        if (exitMode == ExitMode::MainMenu) {
            showQueryMsgBox();
        } else {
            Tool::confirmExit();
        }
    });
}

void BaseScene::addMsgBoxChild(MsgBox* dialog) {
    msgBoxList.push_back(dialog);
    addChild(dialog, dialog->zOrder());
}

void BaseScene::removeMsgBoxChild(MsgBox* dialog) {
    // The list holds plain pointers and the node tree owns the dialog, so the entry goes before
    // `removeChild` can free it. Listeners to the event then find a list without the dialog.
    std::erase(msgBoxList, dialog);
    removeChild(dialog);
    events().emit(GameEvents::kRemoveMsgBox);
}

MsgBox* BaseScene::getMsgBoxByName(std::string_view name) const {
    const auto found = std::ranges::find(msgBoxList, name, &MsgBox::name);
    return found == msgBoxList.end() ? nullptr : *found;
}

int BaseScene::getOpenMsgBoxSize() const {
    return static_cast<int>(std::ranges::count(msgBoxList, false, &MsgBox::bClosed));
}

bool BaseScene::isHeldByFirstDialog() const {
    return std::ranges::any_of(msgBoxList,
                               [](const MsgBox* dialog) { return dialog->bComesFirst && !dialog->bClosed; });
}

void BaseScene::afterFirstDialogs(Callback call) {
    if (isHeldByFirstDialog()) {
        heldForFirstDialogs_.push_back(std::move(call));
    } else {
        notify(call);
    }
}

// The list is emptied before its calls run, so a call that has to wait again joins a fresh list
// and not the one being walked.
void BaseScene::releaseHeld() {
    if (isHeldByFirstDialog()) return;
    // What runs may open another dialog that comes first; the dialogs and toasts after it then wait again.
    for (const Callback& call : std::exchange(heldForFirstDialogs_, {})) notify(call);
}

int BaseScene::closeMsgBox(bool all, bool evenIfNotBackClosable) {
    // The highest z order comes first, so that a single close takes the top-most dialog: of 8888,
    // 8890 and 8889 it tries 8890. The sort changes `msgBoxList` itself. When all must close
    // regardless of the Back key, the order is left alone.
    if (!all || !evenIfNotBackClosable) std::ranges::stable_sort(msgBoxList, std::greater(), &MsgBox::zOrder);

    int closed = 0;
    // A dialog's callbacks may register and remove others.
    for (MsgBox* dialog : std::vector<Ptr<MsgBox>>(msgBoxList.begin(), msgBoxList.end())) {
        // An open dialog that refuses is passed over and the next in the list is tried;
        // `bClosedOnlyByAnswer` refuses even when `evenIfNotBackClosable` is set.
        if (dialog->bClosed || dialog->bClosedOnlyByAnswer ||
            !(dialog->bCloseByBackKey || evenIfNotBackClosable)) {
            continue;
        }
        dialog->close();
        ++closed;
        if (!all) break;
    }
    return closed;
}

MsgBox* BaseScene::getNativeAdsMsgBox() const {
    const auto found = std::ranges::find_if(msgBoxList, [](MsgBox* box) { return box->nativeAdSlot != 0; });
    return found == msgBoxList.end() ? nullptr : *found;
}

MsgBox* BaseScene::getExitMsgBox() {
    // The set-up runs only when the dialog is built, so `exitMode` at that moment decides the mode
    // and the answer; a dialog already registered comes back as it is.
    return getOrCreateMsgBox<ExitMsgBox>("ExitMsgBox", [this](ExitMsgBox& dialog) {
        dialog.onYes = [this] { switchToPrevScene(); };
        if (exitMode == ExitMode::MainMenu) {
            dialog.setMode(ExitMsgBox::Mode::Quit);
            dialog.onYes = Tool::confirmExit;
        } else if (exitMode == ExitMode::OfflineGame) {
            dialog.setMode(ExitMsgBox::Mode::Return);
        } else if (exitMode == ExitMode::OnlineGame) {
            dialog.setMode(ExitMsgBox::Mode::Escape);
        }
    });
}

MsgBox* BaseScene::getConfigMsgBox() {
    return getOrCreateMsgBox<ConfigMsgBox>("ConfigMsgBox");
}

void BaseScene::showCommentMsgbox(const std::function<void(bool)>& onDone) {
    rapidjson::Document prompt;
    // The iterative parser needs no recursion, so deeply nested text cannot exhaust the stack.
    prompt.Parse<rapidjson::kParseIterativeFlag>(Tool::getCommentsContent(kRatingPrompt).c_str());
    // A text that does not parse, or whose `res` is not 1, means no prompt: `onDone` gets false
    // and no dialog appears.
    if (prompt.HasParseError() || JsonReader::getIntegerFromRapidjson(prompt, "res") != 1) {
        notify(onDone, false);
        return;
    }
    MsgBox* dialog = CommentMsgBox::show(
        this, JsonReader::getStringFromRapidjson(prompt, "title"),
        JsonReader::getStringFromRapidjson(prompt, "ok_btn"), Tool::userComments,
        [onDone] { notify(onDone, true); }, false, true);
    if (dialog) dialog->setName("CommentMsgBox");
}

void BaseScene::onKeyExitReleased() {
    if (closeMsgBox(false, false) == 0) exit();
}

void BaseScene::exit() {
    switch (exitMode) {
        case ExitMode::None: break;
        case ExitMode::Default:
            // A false answer from the host stops here, and the application goes on.
            if (Callbacks::onAppExit()) Tool::confirmExit();
            break;
        case ExitMode::Previous: switchToPrevScene(); break;
        case ExitMode::MainMenu:
            if (Callbacks::onAppExit()) showQueryMsgBox();
            break;
        case ExitMode::OfflineGame:
        case ExitMode::OnlineGame: showQueryMsgBox(); break;
    }
}

void BaseScene::showQueryMsgBox() {
    if (MsgBox* dialog = getExitMsgBox()) dialog->open();
}

void BaseScene::switchToPrevScene() {
    director().popScene();
}

void BaseScene::createBackground() {
    createBackground("kelto_main_back0.png");
}

void BaseScene::createBackground(const std::string& image) {
    Sprite* picture = Sprite::create(image, sourceOf(image));
    // An empty picture would make the scale below divide by zero, so the screen then stays without
    // one.
    if (picture->size().isEmpty()) return;
    const Size area = _vsize + kBackgroundBleed;
    // The larger ratio covers both sides: for an area of 1282 by 722, a picture of 641 by 400 has
    // ratios 2 and 1.805, and at 2 it fills 1282 by 800.
    picture->setScale(std::max(area.width / picture->size().width, area.height / picture->size().height));
    picture->setPosition(toLocal(_vsize.center()));
    addChild(picture, kBackgroundZ);
}

MyBtn* BaseScene::getOrCreateBtn(Node* parent, const std::string& name, Callback onClick, Vec2 destPos,
                                 ActionType actionType, float duration, const std::string& normalImage,
                                 const std::string& pressedImage, bool ghostEffect, bool callbackAtOnce,
                                 bool show) {
    // A button that already bears the name comes back unchanged, and the other arguments are then
    // ignored, `onClick` included.
    if (auto* found = parent->findChild<MyBtn>(name)) return found;
    MyBtn* button =
        MyBtn::create(std::move(onClick), destPos, actionType, duration, normalImage, pressedImage);
    button->configure({.glow = Glow::kFlow, .ghost = ghostEffect, .atOnce = callbackAtOnce});
    button->setName(name);
    parent->addChild(button);
    UiUtils::addEffectToBtn(button);
    if (show) button->show();
    return button;
}
