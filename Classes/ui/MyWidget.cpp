/*
 * Moves a node between its destination and a hidden state, by sliding over a screen edge, by
 * fading or without animation. `show` and `hide` flip `bHidden` at once, then run a sequence of
 * begin callback, movement and end callback, while `initPosAndVisible` jumps straight to the state
 * that `bHidden` gives. Exit points are worked out in world coordinates and turned back into the
 * parent's space, so they depend on the parent and on the scales of all ancestors.
 */
#include "Classes/ui/MyWidget.h"

#include <algorithm>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

/// A widget this close to its exit point has been left there by `hide`.
constexpr float kParkedDistance = 2;

// A range test, so it depends on the order in which `ActionType::Type` declares its values.
bool slides(ActionType::Type type) {
    return type >= ActionType::TYPE_TOP && type <= ActionType::TYPE_NEAREST;
}

}  // namespace

MyWidget* MyWidget::create(Node* content, Vec2 destPos, ActionType actionType, float duration) {
    auto* widget = engine::create<MyWidget>();
    if (!widget) return nullptr;
    widget->addProtectedChild(content);
    widget->actionDuration = duration;
    widget->setActionTypeAndDestPos(actionType, destPos);
    return widget;
}

bool MyWidget::init() {
    if (!Node::init()) return false;
    screenSize = director().visibleSize();
    setAnchor({0.5f, 0.5f});
    setCascadeColor(true);
    setCascadeOpacity(true);
    return true;
}

void MyWidget::onEnter() {
    Node::onEnter();
    // Before the widget has a parent, `getPosOutSideScreen` returns the destination unchanged. The
    // hidden position is therefore worked out again here, where the parent is known.
    initPosAndVisible();
}

void MyWidget::addProtectedChild(Node* content) {
    // The content's scale is included because it keeps that scale inside the widget: 200 by 100 at
    // scale 0.5 makes a widget of 100 by 50.
    setSize({content->size().width * content->scaleX(), content->size().height * content->scaleY()});
    content->setAnchor({0.5f, 0.5f});
    content->setPosition(size().center());
    addChild(content);
}

void MyWidget::setDestPos(Vec2 pos) {
    setActionTypeAndDestPos(actionType, pos);
}

void MyWidget::setActionType(ActionType type) {
    setActionTypeAndDestPos(type, destPos);
}

void MyWidget::setActionTypeAndDestPos(ActionType type, Vec2 pos) {
    actionType = type;
    destPos = pos;
    initPosAndVisible();
}

void MyWidget::initPosAndVisible() {
    const bool waitsToFadeIn = bHidden && actionType.inType == ActionType::TYPE_FADE;
    setOpacity(waitsToFadeIn ? 0 : 255);
    setVisible(!bHidden);
    setPosition(bHidden ? getPosOutSideScreen(destPos, actionType.inType) : destPos);
}

void MyWidget::show() {
    if (!bHidden) return;
    bHidden = false;
    // Cuts off a `hide` that is still running, whose `onHideEnd` then does not come. A sliding
    // widget turns round from where it is.
    stopAllActions();
    setVisible(true);

    Action movement;
    if (slides(actionType.inType)) {
        const Vec2 exitPoint = getPosOutSideScreen(destPos, actionType.outType);
        // When the widget leaves by one edge and enters by another, a finished `hide` has left it
        // at the wrong side, so it jumps to the entry side first. One caught further along its way
        // out does not jump, but slides back from there.
        if (actionType.inType != actionType.outType && position().distanceTo(exitPoint) < kParkedDistance) {
            setPosition(getPosOutSideScreen(destPos, actionType.inType));
        }
        movement = act::moveTo(actionDuration, destPos);
    } else {
        setPosition(destPos);
        if (actionType.inType == ActionType::TYPE_FADE) movement = act::fadeIn(actionDuration);
    }
    run(act::sequence(act::call(onShowBegin), movement, act::call(onShowEnd)));
}

void MyWidget::hide() {
    if (bHidden) return;
    bHidden = true;
    stopAllActions();
    setVisible(true);

    Action movement;
    if (slides(actionType.outType)) {
        movement = act::moveTo(actionDuration, getPosOutSideScreen(destPos, actionType.outType));
    } else {
        setPosition(destPos);
        if (actionType.outType == ActionType::TYPE_FADE) movement = act::fadeOut(actionDuration);
    }
    // The node is made invisible after the movement, so that the way out can be seen, and before
    // `onHideEnd`, which finds it already hidden.
    run(act::sequence(act::call(onHideBegin), movement, act::hide(), act::call(onHideEnd)));
}

Vec2 MyWidget::getPosOutSideScreen(Vec2 pos, ActionType::Type type) const {
    if (!parent() || !slides(type)) return pos;
    // The screen's edges are known in world coordinates, while positions are in the parent's
    // space, hence the way there and back.
    const Vec2 worldPos = parent()->toWorld(pos);
    return parent()->toLocal(type == ActionType::TYPE_NEAREST ? getNearetPosOutSideScreen(worldPos)
                                                              : beyondEdge(worldPos, type));
}

Vec2 MyWidget::getNearetPosOutSideScreen(Vec2 worldPos) const {
    const float toSide = std::min(worldPos.x, screenSize.width - worldPos.x);
    const float toTopOrBottom = std::min(worldPos.y, screenSize.height - worldPos.y);
    const Vec2 middle = screenSize.center();
    // On a 960 by 640 screen, the point (100, 300) is 100 from a side and 300 from the bottom, so
    // it leaves to the left. Equal distances go to the top or bottom.
    if (toSide < toTopOrBottom) {
        return beyondEdge(worldPos, worldPos.x < middle.x ? ActionType::TYPE_LEFT : ActionType::TYPE_RIGHT);
    }
    return beyondEdge(worldPos, worldPos.y < middle.y ? ActionType::TYPE_BOTTOM : ActionType::TYPE_TOP);
}

Vec2 MyWidget::beyondEdge(Vec2 worldPos, ActionType::Type edge) const {
    const Vec2 scale = getScaleRecursion();
    const Vec2 pivot = anchorInPoints();
    switch (edge) {
        // The pivot's distance to the trailing side is added, so the widget just clears the edge.
        // With height 50, a centred anchor and scale 2 on a screen 640 high, the top exit is 640 +
        // 25 * 2 = 690 and the bottom exit is (25 - 50) * 2 = -50.
        case ActionType::TYPE_TOP: return {worldPos.x, screenSize.height + pivot.y * scale.y};
        case ActionType::TYPE_RIGHT: return {screenSize.width + pivot.x * scale.x, worldPos.y};
        case ActionType::TYPE_BOTTOM: return {worldPos.x, (pivot.y - size().height) * scale.y};
        case ActionType::TYPE_LEFT: return {(pivot.x - size().width) * scale.x, worldPos.y};
        default: return worldPos;
    }
}

Vec2 MyWidget::getScaleRecursion() const {
    Vec2 product{1, 1};
    // Starts at the widget itself, so the product turns its own size into world units: scale 0.5
    // in a parent at 2 gives 1.
    for (const Node* node = this; node; node = node->parent()) {
        product = {product.x * node->scaleX(), product.y * node->scaleY()};
    }
    return product;
}
