#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "Classes/ui/ButtonOptions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
class TouchListener;
}  // namespace engine
class BaseScene;
class MyBtn;

/// Tells the native-advert hook which dialog it is dealing with.
enum class NativeAdKind {
    None = 0,
    Config = 1,
    ExitQuit = 2,
    ExitReturn = 3,
    ExitEsc = 4,
    Ranking = 5,
    Disconnect = 6,
    Intro = 7,
    PlayerInfo = 8,
    PlayerInfoSnooker = 9,
    UserDetail = 10,
    Pause = 12,
    Win = 15,
    WinOnline = 16,
    LotteryResult = 17,
};

/// The base of every dialog: a full-screen layer that holds a panel over a dim background, which swallows
/// touches. A dialog's `init` calls this one's, then installs its panel with `loadDialog` or `setDialog`.
///
/// A dialog that callers open and forget has a static `show`, which fills it and calls `present`. One that
/// a screen keeps comes from `BaseScene::getOrCreateMsgBox` and leaves `removeDelay` after it has hidden.
class MsgBox : public engine::Node {
public:
    enum class ShowStyle { Zoom = 0, Rise = 1 };

    /// The dialogs that wait for their screen to be free, first come first. It does not own them.
    static inline std::deque<MsgBox*> _queue;

    /// Offers the get-coins dialog to a player who is short of coins.
    static void showNoCoinsDialog(BaseScene* screen);
    /// A new spinner.
    static engine::Sprite* createLoading();

    ~MsgBox() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Registers the dialog with the screen, opens it, and has it removed as soon as it has hidden.
    void present(BaseScene* screen, bool modal);
    /// A modal dialog closes neither by a tap outside nor by the Back key.
    void setModal(bool modal);
    /// The screen that the dialog is registered with, or null.
    BaseScene* screen() const;

    virtual void open();
    virtual void close();
    /// Whether the touch is on the panel.
    virtual bool hitTestForDialog(const engine::Touch& touch);
    virtual void backBindEvent(engine::Node* node);
    virtual void backUnbindEvent();
    /// Makes the node the panel, in place of any earlier one.
    virtual void setDialog(engine::Node* panel);
    /// Shrinks a panel that is too high for the screen.
    virtual void scaleDialog();
    virtual engine::Node* getOrCreateBack();
    virtual void showNativeAds();
    virtual void closeNativeAds();

    /// Makes the layout file the panel, and returns it.
    engine::Node* loadDialog(const std::string& layout);
    /// Turns the panel's layout button at that path into a shown MyBtn.
    MyBtn* adoptButton(std::string_view path, engine::Callback onClick, const ButtonOptions& options = {});
    /// Gives the panel's layout button a plain click function and its picture in the current language.
    void bindPlainButton(std::string_view path, std::string_view localImage, engine::Callback onClick);
    /// Adds a shown MyBtn to the panel.
    MyBtn* addButton(const std::string& image, engine::Vec2 position, engine::Callback onClick,
                     const ButtonOptions& options = {});
    /// A click function that runs `action`, as it is at the time of the click, and then closes the dialog.
    /// `action` is a member of the dialog.
    engine::Callback runAndClose(const engine::Callback& action);
    engine::Callback runAndClose(engine::Callback&&) = delete;
    /// The panel's spinner, made on first use; null without a panel.
    engine::Sprite* getLoading();
    void removeBack();

    engine::Callback onOpen;     ///< Just before the show animation.
    engine::Callback onClose;    ///< Just before the hide animation.
    engine::Callback afterShow;  ///< When the show animation has ended.
    engine::Callback afterHide;  ///< When the hide animation has ended.

    bool bClosed = true;
    bool bNativeAdWanted = true;
    NativeAdKind nativeAdKind = NativeAdKind::None;
    engine::Vec2 dialogPos;  ///< Where the panel's centre rests.
    engine::Size dialogSize;
    engine::Node* dialog = nullptr;  ///< The panel.
    engine::Node* back = nullptr;
    engine::TouchListener* backListener = nullptr;
    bool bCloseOnTouchOutside = true;
    bool bCloseByBackKey = true;
    bool bAnimated = true;
    bool bRemoveAfterHide = true;
    float removeDelay = 2;  ///< Seconds.
    int nativeAdSlot = 0;   ///< 1 to 4, or 0 for none.
    ShowStyle showStyle = ShowStyle::Zoom;
    float dialogScale = 1;
    float backOpacity = 0.75f;
    bool bQueued = false;  ///< Waits while another dialog of the screen is open.
    /// Only its own buttons close it, never a screen that closes all its dialogs: for words that the
    /// player must have read.
    bool bClosedOnlyByAnswer = false;
    /// Until it has closed, the other dialogs of its screen that open and the toasts wait: for words that the
    /// player must read before anything else.
    bool bComesFirst = false;

protected:
    void showDialog();
    void hideDialog();
    void showBack();
    void hideBack();
    void updateZorder();
    bool addToQueue();
    /// Whether it waits for a dialog that comes first, to open when that one has closed.
    bool waitsForFirstDialog();
    void processQueue();

private:
    engine::Vec2 posBelowScreen() const;
    void leaveScreen();
};
