#pragma once

#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/input/Listener.h"

namespace engine {

/// Delivers custom events, touches, keys and the wheel. Main thread only.
///
/// Delivery is synchronous and may nest; listeners may be added, disabled or removed meanwhile. A
/// listener bound to a node hears while that node is in the running scene, visible or not, and ends with
/// it. Such listeners hear front to back, after the global ones of negative priority and before the rest.
class EventHub {
public:
    using Handler = std::function<void(const CustomEvent&)>;

    Listener* listen(Node* owner, std::string name, Handler handler);
    Listener* listen(Node* owner, std::string name, Callback handler);
    /// Lives until it is removed.
    Listener* listenGlobally(std::string name, Handler handler, int priority = 1);
    Listener* listenGlobally(std::string name, Callback handler, int priority = 1);
    void emit(std::string_view name, const std::any& payload = {});

    /// The caller fills in the listener's functions. A null owner makes a global listener.
    TouchListener* listenToTouches(Node* owner, int priority = 0);
    KeyListener* listenToKeys(Node* owner, int priority = 0);
    WheelListener* listenToWheel(Node* owner, int priority = 0);

    void removeListenersOf(const Node* owner);
    /// Also takes the keyboard's focus away.
    void removeAllListeners();

    /// Gives the keyboard to `input`, or to nothing; the previous holder is told.
    void setTextFocus(TextInput* input);
    TextInput* textFocus() const { return textFocus_; }

    // --- Input from the window or a tool, in design coordinates

    void touchDown(Vec2 location);
    void touchMove(Vec2 location);
    void touchUp(Vec2 location);
    void cancelTouch();
    void keyDown(Key key);
    void keyUp(Key key);
    void typeText(std::string_view utf8);
    void scrollWheel(float notches, Vec2 location);

private:
    friend class Listener;

    template <class T>
    T* add(Node* owner, int priority);
    template <class T, class Filter>
    std::vector<Ptr<T>> inHearingOrder(Filter wanted) const;
    static bool hears(const Listener& listener);
    void continueTouch(TouchPhase phase, Vec2 location);

    std::vector<Ptr<Listener>> listeners_;
    std::optional<Touch> touch_;
    std::vector<Ptr<TouchListener>> touchHolders_;
    TextInput* textFocus_ = nullptr;
    std::optional<Key> consumedKey_;
};

/// Never destroyed.
EventHub& events();

}  // namespace engine
