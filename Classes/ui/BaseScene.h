#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/ui/ActionType.h"
#include "Classes/ui/TargetScene.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyListener;
}
class MsgBox;
class MyBtn;

/// What the Back key does on a screen when no dialog takes it.
enum class ExitMode {
    None = 0,
    Default = 1,      ///< Asks the host, then ends the application.
    Previous = 2,     ///< Goes to the previous screen.
    MainMenu = 3,     ///< Asks the host, then the player.
    OfflineGame = 4,  ///< Asks the player.
    OnlineGame = 5,   ///< Asks the player.
};

/// The base of every screen: a plain node inside an engine scene. It keeps the registry of the screen's
/// dialogs, turns the Back key into closing a dialog or leaving, and switches screens.
class BaseScene : public engine::Node {
public:
    /// The visible size, as of the latest screen's `init`.
    static inline engine::Size _vsize{1280, 720};

    static engine::Scene* createScene();
    /// A new engine scene that holds the screen; null for a null screen.
    static engine::Scene* sceneWith(BaseScene* screen);
    /// The screen of the running scene, or null.
    static BaseScene* current();
    /// Replaces the running scene by the loading screen that leads to the target.
    static void goToScene(TargetScene target);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- Dialogs

    void addMsgBoxChild(MsgBox* dialog);
    void removeMsgBoxChild(MsgBox* dialog);
    /// Open or closed; null when there is none.
    MsgBox* getMsgBoxByName(std::string_view name) const;
    int getOpenMsgBoxSize() const;
    /// Closes the top-most dialog or all of them, and returns how many it closed.
    int closeMsgBox(bool all, bool evenIfNotBackClosable);
    /// The dialog that holds a native-advert slot, or null.
    MsgBox* getNativeAdsMsgBox() const;
    /// Whether a dialog that comes first is open: until it has closed, the screen's other dialogs and its
    /// toasts wait.
    bool isHeldByFirstDialog() const;
    /// Runs the call now, or once no dialog that comes first is open, in the order of the calls.
    void afterFirstDialogs(engine::Callback call);
    /// Runs what waited, unless another dialog that comes first is still open. A closing one calls it.
    void releaseHeld();

    /// The dialog registered under the name. When there is none it builds one, lets `prepare` set it up,
    /// and registers it. It does not open it.
    template <class Dialog>
    Dialog* getOrCreateMsgBox(const std::string& name, const std::function<void(Dialog&)>& prepare = {}) {
        if (auto* found = dynamic_cast<Dialog*>(getMsgBoxByName(name))) return found;
        Dialog* dialog = engine::create<Dialog>();
        if (!dialog) return nullptr;
        if (prepare) prepare(*dialog);
        dialog->setName(name);
        addMsgBoxChild(dialog);
        return dialog;
    }

    virtual MsgBox* getExitMsgBox();
    virtual MsgBox* getConfigMsgBox();
    /// Offers the host's rating prompt, if it has one; `onDone` learns whether it was shown.
    void showCommentMsgbox(const std::function<void(bool shown)>& onDone);

    // --- Leaving

    virtual void onKeyExitReleased();
    /// Acts by `exitMode`.
    void exit();
    virtual void showQueryMsgBox();
    virtual void switchToPrevScene();

    // --- Builders

    virtual void createBackground();
    /// Covers the screen with a sheet frame, or with a file when the name has a slash.
    virtual void createBackground(const std::string& image);

    /// The parent's button of that name; a new one has the flow glow and the click sound.
    static MyBtn* getOrCreateBtn(engine::Node* parent, const std::string& name, engine::Callback onClick,
                                 engine::Vec2 destPos, ActionType actionType, float duration,
                                 const std::string& normalImage, const std::string& pressedImage,
                                 bool ghostEffect, bool callbackAtOnce, bool show);

    /// In the order of registration until `closeMsgBox` sorts them. The node tree owns them.
    std::vector<MsgBox*> msgBoxList;
    ExitMode exitMode = ExitMode::Default;
    engine::KeyListener* keyboardListener = nullptr;

private:
    void bindKeyBoardEvent();
    void bindBaseCustomEvent();

    std::vector<engine::Callback> heldForFirstDialogs_;
};
