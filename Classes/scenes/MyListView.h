#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

class MyPageViewIndicator;

/// A row of pages, `itemWidth` apart, of which one stands in the centre while its neighbours fade and recede.
/// A drag moves the row; let go, it runs on a little and settles on the nearest page. A tap on a side page
/// brings that to the centre, and a tap on the centred page runs its click function.
class MyListView : public engine::Node {
public:
    bool init() override;

    /// The item takes its place at the next `updatePosition`.
    void pushBackItem(engine::Node* item, engine::Callback onClick = {});
    void removeItem(engine::Node* item);
    /// The nearest item for an index outside the row; null when there is none.
    engine::Node* getItem(int index) const;
    int getCurrentIndex() const;
    /// 0 on the first item and 1 on the last.
    float getRatio() const;

    void jumpToIndex(int index);
    void scrollToIndex(int index);
    void alignToItem();
    void updatePositionForTouchInc(float distance);
    /// Lays the row out, and reports a new nearest item.
    void updatePosition();
    bool isVisibleRecursive() const { return isVisibleInTree(); }
    // The row has no such buttons.
    void setBtnPrevPosition(engine::Vec2) {}
    void setBtnNextPosition(engine::Vec2) {}

    std::function<void(int index)> indexChangedCallback;
    MyPageViewIndicator* indicator = nullptr;
    std::vector<engine::Node*> items;
    float itemWidth = 100;
    bool depthEffect = true;
    float deceleration = 2000;  ///< Points a second, each second.
    float maxSpeed = 1200;
    float dragFactor = 3;       ///< How much farther the row moves than the finger.
    float clickThreshold = 10;  ///< The sideways distance from which a touch is a drag.

private:
    static constexpr int kNoIndex = -100;

    int lastItemIndex() const { return static_cast<int>(items.size()) - 1; }
    void moveTo(float index);
    void bindTouchEvent();
    bool beginTouch(const engine::Touch& touch);
    void drag(const engine::Touch& touch);
    void measureSpeed(float distance);
    void inertia();
    void clickItem(const engine::Touch& touch);

    std::map<const engine::Node*, engine::Callback> itemCallbacks_;
    float centredIndex_ = 0;  ///< Fractional between two items.
    int reportedIndex_ = kNoIndex;
    bool touching_ = false;
    bool maybeClick_ = true;
    // The part of the drag whose speed is being measured: when it began, and how far the row has moved in it.
    double spanStart_ = 0;
    float spanDistance_ = 0;
    float velocity_ = 0;
};

/// Whether a point of the screen lies over a rectangle of the node's space, perspective included.
/// `hit` gets the point in that space.
bool isScreenPointInRect(engine::Vec2 point, const engine::Node* node, const engine::Rect& rect,
                         engine::Vec2* hit = nullptr);
