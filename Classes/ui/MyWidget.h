#pragma once

#include "Classes/ui/ActionType.h"
#include "engine/scene/Node.h"

/// A node that slides or fades in to its destination on `show` and out again on `hide`. It starts hidden,
/// is anchored at its centre, and passes its colour and opacity on to its children.
class MyWidget : public engine::Node {
public:
    static constexpr float kDefaultDuration = 0.2f;

    static MyWidget* create(engine::Node* content, engine::Vec2 destPos, ActionType actionType,
                            float duration = kDefaultDuration);

    bool init() override;
    void onEnter() override;

    /// Both change the state at once and do nothing when it is already so. The callbacks come later.
    virtual void show();
    virtual void hide();

    /// Centres the content in the widget, which takes its scaled size.
    void addProtectedChild(engine::Node* content);
    void setDestPos(engine::Vec2 pos);
    void setActionType(ActionType type);
    void setActionTypeAndDestPos(ActionType type, engine::Vec2 pos);
    /// Puts the widget where its state says, without animation.
    void initPosAndVisible();

    /// The point at which the widget is just off the screen; both points are in the parent's space.
    engine::Vec2 getPosOutSideScreen(engine::Vec2 pos, ActionType::Type type) const;
    /// The same for the nearest edge; both points are on the screen.
    engine::Vec2 getNearetPosOutSideScreen(engine::Vec2 worldPos) const;
    /// The products of the scales of the widget and all its ancestors.
    engine::Vec2 getScaleRecursion() const;
    float getScaleXRecursion() const { return getScaleRecursion().x; }
    float getScaleYRecursion() const { return getScaleRecursion().y; }

    engine::Callback onShowBegin;
    engine::Callback onShowEnd;
    engine::Callback onHideBegin;
    engine::Callback onHideEnd;
    ActionType actionType;
    float actionDuration = kDefaultDuration;  ///< Seconds.
    engine::Vec2 destPos;
    engine::Size screenSize;
    bool bHidden = true;

private:
    engine::Vec2 beyondEdge(engine::Vec2 worldPos, ActionType::Type edge) const;
};
