/*
 * Sends custom events, touches, keys and the wheel to listeners in hearing order. inHearingOrder()
 * takes a sorted snapshot of the listeners that match, and the dispatching methods check hears()
 * again right before each call, since an earlier handler may have removed or disabled the next
 * listener. touchDown() offers a touch once; those who claim it become its holders, and its later
 * phases go to them alone. Keys are offered to the focused input first, and text goes to it alone.
 */
#include "engine/input/EventHub.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

/// Orders listeners: lower ranks hear first.
struct Rank {
    int priority = 0;
    float globalDepth = 0;
    /// For each step from the root down, minus the node's place in its parent's drawing order.
    std::vector<int> treeDepth;

    auto operator<=>(const Rank&) const = default;
};

/// The place of a node's own picture among its children, whose places are even.
int ownPlace(const Node& node) {
    // Children of negative z-order count as behind their parent's picture. With two of them, at
    // places 0 and 2, the picture is at 3 and the next child at 4; with none it is at -1.
    const auto behind =
        std::ranges::count_if(node.children(), [](const Node* child) { return child->zOrder() < 0; });
    return 2 * static_cast<int>(behind) - 1;
}

int placeInParent(const Node& node) {
    const auto& siblings = node.parent()->children();
    return 2 * static_cast<int>(std::ranges::find(siblings, &node, &Ptr<Node>::get) - siblings.begin());
}

Rank rankOf(const Node& owner) {
    // Negated because the higher global order must hear first. The last step is the node's own
    // place, which is odd, so a node never ties with its own child.
    Rank rank{.globalDepth = -owner.globalZOrder(), .treeDepth = {-ownPlace(owner)}};
    for (const Node* node = &owner; node->parent(); node = node->parent()) {
        rank.treeDepth.push_back(-placeInParent(*node));
    }
    std::ranges::reverse(rank.treeDepth);
    return rank;
}

EventHub::Handler withoutPayload(Callback handler) {
    return [handler = std::move(handler)](const CustomEvent&) { notify(handler); };
}

constexpr auto kAny = [](const Listener&) { return true; };

}  // namespace

void Listener::remove() {
    // A second call ends here, except for a listener that removeAllListeners() only silenced: it
    // still has its owner and must yet be taken off the list.
    if (std::exchange(removed_, true) && !owner_) return;
    keepForTick();
    owner_ = nullptr;
    std::erase_if(events().listeners_, [this](const Ptr<Listener>& other) { return other.get() == this; });
}

template <class T>
T* EventHub::add(Node* owner, int priority) {
    T* listener = make<T>();
    listener->owner_ = owner;
    listener->priority_ = priority;
    if (owner) owner->hadListeners_ = true;
    listeners_.emplace_back(listener);
    return listener;
}

template <class T, class Filter>
std::vector<Ptr<T>> EventHub::inHearingOrder(Filter wanted) const {
    std::vector<std::pair<Rank, T*>> ranked;
    for (Listener* listener : listeners_) {
        T* typed = dynamic_cast<T*>(listener);
        if (!typed || !hears(*typed) || !wanted(*typed)) continue;
        // Makes room at 0 for the listeners of nodes: a global one of -1 stays ahead, while 0
        // becomes 1 and 1 becomes 2, both behind.
        const int priority = listener->priority_ < 0 ? listener->priority_ : listener->priority_ + 1;
        ranked.emplace_back(listener->owner_ ? rankOf(*listener->owner_) : Rank{.priority = priority}, typed);
    }
    // Stable, so that equal ranks, such as two listeners of one node, hear in the order they were
    // added.
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Ptr<T>> ordered;
    ordered.reserve(ranked.size());
    for (const auto& entry : ranked) ordered.emplace_back(entry.second);
    return ordered;
}

bool EventHub::hears(const Listener& listener) {
    return listener.enabled_ && !listener.removed_ && (!listener.owner_ || listener.owner_->isRunning());
}

Listener* EventHub::listen(Node* owner, std::string name, Handler handler) {
    auto* listener = add<CustomListener>(owner, 0);
    listener->name = std::move(name);
    listener->onEvent = std::move(handler);
    return listener;
}

Listener* EventHub::listen(Node* owner, std::string name, Callback handler) {
    return listen(owner, std::move(name), withoutPayload(std::move(handler)));
}

Listener* EventHub::listenGlobally(std::string name, Handler handler, int priority) {
    Listener* listener = listen(nullptr, std::move(name), std::move(handler));
    listener->priority_ = priority;
    return listener;
}

Listener* EventHub::listenGlobally(std::string name, Callback handler, int priority) {
    return listenGlobally(std::move(name), withoutPayload(std::move(handler)), priority);
}

void EventHub::emit(std::string_view name, const std::any& payload) {
    const auto named = [name](const CustomListener& listener) { return listener.name == name; };
    for (const auto& listener : inHearingOrder<CustomListener>(named)) {
        if (hears(*listener)) notify(listener->onEvent, CustomEvent{name, payload});
    }
}

TouchListener* EventHub::listenToTouches(Node* owner, int priority) {
    return add<TouchListener>(owner, priority);
}

KeyListener* EventHub::listenToKeys(Node* owner, int priority) {
    return add<KeyListener>(owner, priority);
}

WheelListener* EventHub::listenToWheel(Node* owner, int priority) {
    return add<WheelListener>(owner, priority);
}

void EventHub::removeListenersOf(const Node* owner) {
    // Collected first, because remove() erases from the list being walked.
    std::vector<Listener*> owned;
    for (Listener* listener : listeners_) {
        if (listener->owner_ == owner) owned.push_back(listener);
    }
    for (Listener* listener : owned) listener->remove();
}

void EventHub::removeAllListeners() {
    setTextFocus(nullptr);
    removeListenersOf(nullptr);
    // Nodes keep plain pointers to their own listeners, so those fall silent now but end with their node.
    for (Listener* listener : listeners_) listener->removed_ = true;
}

void EventHub::setTextFocus(TextInput* input) {
    // Changed before the old holder is told, so that its onFocusLost() already finds the new
    // focus.
    TextInput* previous = std::exchange(textFocus_, input);
    if (previous && previous != input) previous->onFocusLost();
}

void EventHub::touchDown(Vec2 location) {
    // There is one touch at a time, so one still going on is cancelled first.
    cancelTouch();
    const Touch touch{location, location, location};
    touch_ = touch;
    for (const auto& listener : inHearingOrder<TouchListener>(kAny)) {
        // A copy, so that the handler can replace or clear onBegan while it runs.
        const auto onBegan = listener->onBegan;
        if (!hears(*listener) || !onBegan || !onBegan(touch)) continue;
        // The handler may have cancelled the touch, and then it is offered to nobody further.
        if (!touch_) return;
        // A handler that disabled its own listener gets no more of the touch it claimed, even if
        // it is enabled again later.
        listener->holdsTouch_ = listener->enabled_;
        touchHolders_.push_back(listener);
        if (listener->swallows) return;
    }
}

void EventHub::touchMove(Vec2 location) {
    continueTouch(TouchPhase::Moved, location);
}

void EventHub::touchUp(Vec2 location) {
    continueTouch(TouchPhase::Ended, location);
}

void EventHub::cancelTouch() {
    // Repeats the last location, so a cancelled touch has a delta of zero.
    if (touch_) continueTouch(TouchPhase::Cancelled, touch_->location);
}

void EventHub::continueTouch(TouchPhase phase, Vec2 location) {
    if (!touch_) return;
    const Touch touch{touch_->start, touch_->location, location};
    const std::vector<Ptr<TouchListener>> holders = touchHolders_;
    touch_ = touch;
    if (phase != TouchPhase::Moved) {
        // Ended before the holders hear of it, so that a handler may start a new touch and one
        // that calls cancelTouch() finds nothing to cancel.
        touch_.reset();
        touchHolders_.clear();
    }
    for (const auto& listener : holders) {
        const bool holds = listener->holdsTouch_;
        if (phase != TouchPhase::Moved) listener->holdsTouch_ = false;
        if (!holds || !hears(*listener)) continue;
        if (phase == TouchPhase::Moved) notify(listener->onMoved, touch);
        if (phase == TouchPhase::Ended) notify(listener->onEnded, touch);
        if (phase == TouchPhase::Cancelled) notify(listener->onCancelled, touch);
    }
}

void EventHub::keyDown(Key key) {
    if (textFocus_ && textFocus_->handleKey(key)) {
        consumedKey_ = key;
        return;
    }
    for (const auto& listener : inHearingOrder<KeyListener>(kAny)) {
        if (hears(*listener)) notify(listener->onPressed, key);
    }
}

void EventHub::keyUp(Key key) {
    // The press went to the focused input, so the release is swallowed too, even if the focus has
    // moved since.
    if (consumedKey_ == key) {
        consumedKey_.reset();
        return;
    }
    for (const auto& listener : inHearingOrder<KeyListener>(kAny)) {
        if (hears(*listener)) notify(listener->onReleased, key);
    }
}

void EventHub::typeText(std::string_view utf8) {
    if (textFocus_) textFocus_->insertText(utf8);
}

void EventHub::scrollWheel(float notches, Vec2 location) {
    for (const auto& listener : inHearingOrder<WheelListener>(kAny)) {
        if (!hears(*listener)) continue;
        notify(listener->onScroll, notches, location);
        if (listener->swallows) return;
    }
}

EventHub& events() {
    static auto& instance = *new EventHub;
    return instance;
}

}  // namespace engine
