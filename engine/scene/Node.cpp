/*
 * Maintains the scene tree: ownership, drawing order, and the spread of entering and leaving from
 * a node to its children. A parent holds its children by `Ptr`, while `parent_` is a bare pointer
 * that `detach` and the destructor clear. Callbacks may change the tree at any point, so the loops
 * that trigger them walk copies and check each child again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

std::uint64_t nextArrival() {
    static std::uint64_t count = 0;
    return ++count;
}

}  // namespace

Node::~Node() {
    stopAllActions();
    unscheduleAll();
    if (hadListeners_) events().removeListenersOf(this);
    // A child held elsewhere outlives this node and must not keep a dangling parent.
    for (const Ptr<Node>& child : children_) child->parent_ = nullptr;
}

Node* Node::create() {
    return make<Node>();
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) return;
    assert(child != this);
    child->detach();
    child->parent_ = this;
    children_.emplace_back(child);
    // Needs `parent_` set, since it marks the new parent's children as unsorted. It also gives a
    // fresh arrival, so the child is drawn after its equals.
    child->setZOrder(zOrder);
    if (running_) child->onEnter();
}

void Node::addPart(Node* part, int zOrder) {
    addChild(part, zOrder);
    part->isPart_ = true;
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    child->detach();
    // This is what sets removal apart from a bare `detach`. The child is still alive here because
    // `detach` keeps it for the tick.
    child->stopTimeInTree();
}

void Node::removeChildByName(std::string_view name) {
    removeChild(childNamed(name));
}

void Node::removeAllChildren() {
    for (const Ptr<Node>& child : std::vector(children_)) {
        if (!child->isPart_) removeChild(child);
    }
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::detach() {
    if (!parent_) return;
    // The parent's `Ptr` may be the last one, and this function still uses the node after erasing
    // it.
    keepForTick();
    if (running_) onExit();
    // `onExit` may have removed the node already.
    if (!parent_) return;
    std::erase_if(std::exchange(parent_, nullptr)->children_,
                  [this](const Ptr<Node>& child) { return child.get() == this; });
    isPart_ = false;
}

Scene* Node::scene() const {
    return parent_ ? parent_->scene() : dynamic_cast<Scene*>(const_cast<Node*>(this));
}

const std::vector<Ptr<Node>>& Node::children() const {
    // Sorting waits until someone asks for the order. Arrivals are unique, so ties cannot occur:
    // (0, 5), (-1, 7), (0, 6) becomes (-1, 7), (0, 5), (0, 6).
    if (std::exchange(childrenUnsorted_, false)) {
        std::ranges::sort(children_, {},
                          [](const Ptr<Node>& child) { return std::pair(child->zOrder_, child->arrival_); });
    }
    return children_;
}

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    arrival_ = nextArrival();
    if (parent_) parent_->childrenUnsorted_ = true;
}

void Node::onEnter() {
    // Set before any child enters, so a child added meanwhile enters through `addChild`.
    running_ = true;
    syncSchedules();
    for (const Ptr<Node>& child : std::vector(children())) {
        // An earlier `onEnter` may have taken this node out of the scene, moved the child away or
        // already entered it.
        if (running_ && child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    syncSchedules();
    for (const Ptr<Node>& child : std::vector(children())) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

Node* Node::childNamed(std::string_view name) const {
    for (const Ptr<Node>& child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::childAtPath(std::string_view path) const {
    // A blank stands under its whole path.
    if (Node* direct = childNamed(path)) return direct;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    // "panel/title" is first sought as one name, then as "title" below the child "panel". The
    // search follows the first child of that name and does not try others.
    const Node* first = childNamed(path.substr(0, slash));
    return first ? first->childAtPath(path.substr(slash + 1)) : nullptr;
}

void Node::adoptBlank(Node* blank, std::string_view path) {
    reportMissing("child", fmt::format("{} of \"{}\"", path, name_));
    blank->setName(std::string(path));
    blank->setVisible(false);
    addChild(blank);
}

}  // namespace engine
