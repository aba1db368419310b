#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Timing.h"
#include "engine/core/Transform.h"
#include "engine/scene/Action.h"

namespace engine {

class Renderer;
class Scene;

/// An element of the scene tree: a place, a size, children, and the actions and schedules that move it.
///
/// The origin is bottom left, y is up, rotation is degrees clockwise. A node owns its children. A removed
/// node lives to the end of the tick, so it may remove itself inside any of its own callbacks.
class Node : public Object {
public:
    ~Node() override;
    static Node* create();

    /// The second phase of `engine::create`; false when the node cannot be built.
    virtual bool init();

    // --- Identity

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- Tree

    /// Takes the child from its previous parent, if any, without stopping its actions. Ignores null.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    /// Stops the actions and schedules of the child and its descendants. Ignores a stranger.
    void removeChild(Node* child);
    void removeChildByName(std::string_view name);
    /// Leaves the node's own parts.
    void removeAllChildren();
    void removeFromParent();
    /// Leaves the parent with actions and schedules intact; they wait until the node is added again.
    void detach();

    Node* parent() const { return parent_; }
    /// The scene at the root of this tree, or null.
    Scene* scene() const;
    /// In drawing order. Walk a copy when the loop adds, removes or reorders children.
    const std::vector<Ptr<Node>>& children() const;

    /// The direct child of that name and type, or null.
    template <class T = Node>
    T* findChild(std::string_view name) const {
        return dynamic_cast<T*>(childNamed(name));
    }

    /// A child that must exist, such as one of a layout; "panel/title" reaches a grandchild. A missing
    /// one is reported and replaced by a hidden blank, so a damaged layout crashes nothing.
    template <class T = Node>
    T* child(std::string_view path) {
        if (T* found = dynamic_cast<T*>(childAtPath(path))) return found;
        T* blank = make<T>();
        adoptBlank(blank, path);
        return blank;
    }

    /// Negative is behind the parent; ties go by arrival, and setting the order counts as arriving.
    int zOrder() const { return zOrder_; }
    void setZOrder(int zOrder);
    /// Beats the tree's order, for this node alone and not for its children.
    float globalZOrder() const { return globalZOrder_; }
    void setGlobalZOrder(float zOrder) { globalZOrder_ = zOrder; }

    // --- Place

    /// Where the anchor lies in the parent's space.
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 position);
    void setX(float x) { setPosition({x, position_.y}); }
    /// Towards the viewer; a negative depth recedes in perspective.
    float depth() const { return depth_; }
    void setDepth(float depth);
    /// Fractions of the size; (0, 0) for a plain node.
    Vec2 anchor() const { return anchor_; }
    Vec2 anchorInPoints() const { return size_.at(anchor_.x, anchor_.y); }
    void setAnchor(Vec2 anchor);
    /// The content size, before scaling.
    Size size() const { return size_; }
    virtual void setSize(Size size);
    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scale) { setScale(scale, scale_.y); }
    void setScaleY(float scale) { setScale(scale_.x, scale); }
    float rotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    /// Takes over position, anchor, scale, rotation, order, visibility, colour and opacity.
    void copyPlaceAndTint(const Node& other);

    /// From this node's space to its parent's.
    const Transform& transform() const;
    /// From this node's space to design coordinates on the screen, perspective included.
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 localPoint) const { return worldTransform().apply(localPoint); }
    Vec2 toLocal(Vec2 worldPoint) const { return worldTransform().inverse().apply(worldPoint); }
    /// The box around the node in its parent's space.
    Rect bounds() const { return transform().bounds({{}, size_}); }
    /// Whether the node's own rectangle holds a point of the screen.
    bool containsWorldPoint(Vec2 worldPoint) const;

    // --- Look

    bool isVisible() const { return visible_; }
    /// Whether the node and all its ancestors are visible.
    bool isVisibleInTree() const;
    virtual void setVisible(bool visible) { visible_ = visible; }
    std::uint8_t opacity() const { return tint_.a; }
    void setOpacity(std::uint8_t opacity) { tint_.a = opacity; }
    /// Multiplies the node's picture. Its alpha plays no part: see `setOpacity`.
    Color color() const { return tint_.withAlpha(255); }
    void setColor(Color color) { tint_ = color.withAlpha(tint_.a); }
    /// Whether the children take on this node's opacity or colour. Both start off.
    void setCascadeOpacity(bool cascade) { cascadeOpacity_ = cascade; }
    void setCascadeColor(bool cascade) { cascadeColor_ = cascade; }
    /// Colour and opacity with what cascades from above.
    Color displayedTint() const;
    /// Whether drawing and widget touches below this node end at its rectangle.
    bool isClipping() const { return clipping_; }
    void setClipping(bool clipping) { clipping_ = clipping; }

    // --- Time. Actions and schedules wait while the node is paused or outside the running scene.

    /// The tag names the action for `stopActions` and `hasAction`.
    void run(Action action, int tag = 0);
    void stopActions(int tag);
    void stopAllActions();
    bool hasAction(int tag) const;
    bool hasActions() const;

    /// See Scheduler for the rules.
    void schedule(std::string key, Timing timing, std::function<void(float elapsed)> function);
    void scheduleOnce(std::string key, float delay, Callback function);
    void unschedule(std::string_view key);
    /// Also ends the calls of `update`.
    void unscheduleAll();
    bool isScheduled(std::string_view key) const;
    /// Starts one call of `update` a tick.
    void startUpdates();
    virtual void update(float /*seconds*/) {}

    /// Affects this node alone, not its children, and is not counted.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- Life

    /// Whether the node is part of the running scene.
    bool isRunning() const { return running_; }
    /// Called on entering and leaving the running scene. An override must call its base, which passes
    /// the call on to the children.
    virtual void onEnter();
    virtual void onExit();
    /// Called at the end of every tick in which the node is visible, also when nothing is rendered.
    virtual void onDraw() {}

    /// Draws the node and its descendants; `parentToWorld` is without perspective.
    void render(Renderer& renderer, const Transform& parentToWorld);

protected:
    /// Adds a child that is a piece of this node's own look: it always takes the node's colour and
    /// opacity, and `removeAllChildren` leaves it.
    void addPart(Node* part, int zOrder);

    /// Submits the node's own picture. `toScreen` maps its space to design coordinates.
    virtual void draw(Renderer& /*renderer*/, const Transform& /*toScreen*/) {}

private:
    friend class ActionRunner;
    friend class Director;
    friend class EventHub;

    Node* childNamed(std::string_view name) const;
    Node* childAtPath(std::string_view path) const;
    void adoptBlank(Node* blank, std::string_view path);
    void stopTimeInTree();
    void syncSchedules();
    void runDrawHooks();
    bool isTimeRunning() const { return running_ && !paused_; }

    std::string name_;
    int tag_ = -1;

    Node* parent_ = nullptr;
    mutable std::vector<Ptr<Node>> children_;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    float globalZOrder_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    float depth_ = 0;
    mutable Transform transform_;
    Color tint_;

    mutable bool transformStale_ = false;
    mutable bool childrenUnsorted_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool clipping_ = false;
    bool isPart_ = false;
    bool running_ = false;
    bool paused_ = false;

    // Most nodes never have any of these, which spares them the searches when they enter, leave and end.
    bool hadActions_ = false;
    bool hadSchedules_ = false;
    bool hadListeners_ = false;
};

}  // namespace engine
