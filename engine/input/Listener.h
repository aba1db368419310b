#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

/// A subscription at the EventHub. The hub owns it until it is removed or its node ends; whoever keeps
/// the pointer beyond that holds it in a `Ptr`.
class Listener : public Object {
public:
    /// A listener disabled in mid-touch hears no more of that touch.
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        if (!enabled) holdsTouch_ = false;
    }
    bool isEnabled() const { return enabled_; }
    /// Ends the subscription. Safe during a dispatch, and more than once.
    void remove();

private:
    friend class EventHub;

    Node* owner_ = nullptr;
    int priority_ = 0;
    bool enabled_ = true;
    bool removed_ = false;
    bool holdsTouch_ = false;
};

/// Hears touches anywhere on the screen, also while its node is invisible: it does its own hit test.
class TouchListener : public Listener {
public:
    /// True claims the touch, so that the other three functions hear the rest of it.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    /// Whether a claimed touch is kept from the listeners behind.
    bool swallows = false;
};

enum class Key {
    Other = 0,
    Back = 6,
    Backspace = 7,
    Return = 10,
    Delete,
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
    Control
};

class KeyListener : public Listener {
public:
    std::function<void(Key)> onPressed;
    std::function<void(Key)> onReleased;
};

class WheelListener : public Listener {
public:
    /// `notches` is positive when the wheel turns towards the user, which moves on down a list.
    std::function<void(float notches, Vec2 location)> onScroll;
    /// Whether the wheel is kept from the listeners behind.
    bool swallows = false;
};

/// A named event of the application's own. Its payload lives only during the dispatch.
struct CustomEvent {
    std::string_view name;
    const std::any& payload;

    /// Throws std::bad_any_cast unless the sender gave exactly a `T`.
    template <class T>
    const T& get() const {
        return std::any_cast<const T&>(payload);
    }
};

class CustomListener : public Listener {
public:
    std::string name;
    std::function<void(const CustomEvent&)> onEvent;
};

/// Whatever has the keyboard's focus, such as a text field.
class TextInput {
public:
    virtual ~TextInput() = default;

    virtual void insertText(std::string_view utf8) = 0;
    /// True consumes the key: listeners hear neither its press nor its release.
    virtual bool handleKey(Key key) = 0;
    virtual void onFocusLost() = 0;
};

}  // namespace engine
