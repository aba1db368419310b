/*
 * Runs nodes, actions and the director of a test scene in ticks and checks what holds before,
 * during and after them. A tick lasts 1/60 s, so expected values are counts of ticks: a move of 60
 * over one second advances by 1 a tick. Weak pointers watch lifetimes and read as null once the
 * node is gone, while a Ptr or a parent keeps a node alive. A raw pointer from create() is good
 * only until the next tick, unless something else has taken the node by then.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Actions.h"
#include "tests/support/RunningScene.h"

namespace engine {
namespace {

using namespace test;

TEST(Node, LivesToTheEndOfTheTickUnlessKept) {
    const Weak<Node> loose = Node::create();
    const Ptr<Node> kept = Node::create();
    // No Ptr holds the child, so its survival shows that a kept parent keeps its children.
    const Weak<Node> child = addNew(kept);
    EXPECT_TRUE(loose.get());
    runTicks();
    EXPECT_FALSE(loose.get());
    EXPECT_TRUE(child.get());
}

TEST(Node, MayRemoveItselfInsideAnyOfItsCallbacks) {
    Scene* scene = showScene();
    const std::function<void(Node*, Callback)> triggers[] = {
        [](Node* node, const Callback& leave) {
            // The first call removes the node, so the second must be dropped although the sequence
            // is already under way.
            node->run(act::sequence(act::call(leave), act::call(leave)));
        },
        [](Node* node, const Callback& leave) { node->schedule("key", {}, [=](float) { leave(); }); },
        [](Node* node, const Callback& leave) { events().listen(node, "event", leave); },
        [](Node* node, const Callback& leave) {
            TouchListener* listener = events().listenToTouches(node);
            // Returning true takes the touch, so onEnded would count a second call at the release
            // if the listener outlived the removal.
            listener->onBegan = [=](const Touch&) { return leave(), true; };
            listener->onEnded = [=](const Touch&) { leave(); };
        },
    };
    for (const auto& arm : triggers) {
        Node* node = addNew(scene);
        const Weak<Node> watched = node;
        int calls = 0;
        arm(node, [&] {
            node->removeFromParent();
            // Uses the node after its parent has let go of it: the memory must last until the
            // callback returns.
            node->setName("still alive");
            ++calls;
        });
        // The triggers wait for different things, so each round offers a tick, an event and a tap.
        // The later rounds show that nothing fires again.
        for (int i = 0; i < 3; ++i) {
            runTicks();
            events().emit("event");
            tapAt({1, 1});
        }
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(watched.get());
    }
}

TEST(Node, TimeWaitsOutsideTheSceneAndWhilePausedButChildrenGoOn) {
    const Ptr<Node> parent = Node::create();
    Node* child = addNew(parent);
    int updates = 0;
    parent->schedule("key", {}, [&](float) { ++updates; });
    for (Node* node : {parent.get(), child}) node->run(act::moveBy(1, {60, 0}));
    Scene* scene = showScene();
    EXPECT_EQ(updates, 0);

    // Two ticks bring both nodes to x = 2 and updates to 2. During the five paused ticks only the
    // child moves on, to 7. The last tick gives 3, 8 and 3 updates.
    scene->addChild(parent);
    runTicks(2);
    parent->pause();
    // Pausing does not count up: the single resume() below undoes both calls.
    parent->pause();
    runTicks(5);
    parent->resume();
    // Moving to another parent within the scene must keep the schedule and the running action.
    addNew(scene)->addChild(parent);
    runTicks(1);
    EXPECT_EQ(updates, 3);
    EXPECT_FLOAT_EQ(parent->position().x, 3);
    // The child's position is relative to its parent, so the parent's own 3 is not in it.
    EXPECT_FLOAT_EQ(child->position().x, 8);
}

TEST(Node, SpacesFollowAnchorScaleRotationAndDepth) {
    Node* node = addNew(showScene());
    node->setSize({100, 50});
    node->setAnchor({1.5f, 0});
    node->setPosition({640, 360});
    node->setScale(2);
    node->setRotation(90);
    // The anchor lies 150 right of the corner, 300 after scaling. A clockwise quarter turn puts
    // the corner that far above the position: 360 + 300 = 660. The box then covers x from 640 to
    // 740 and y from 460 to 660.
    EXPECT_LT(node->toWorld({0, 0}).distanceTo({640, 660}), 0.01f);
    EXPECT_TRUE(node->containsWorldPoint({650, 650}));

    // At this depth distances from the centre halve, so the corner comes to 360 + 150 = 510 and
    // the box ends there, below the point tested before.
    node->setDepth(-623.5f);
    EXPECT_LT(node->toWorld({0, 0}).distanceTo({640, 510}), 0.1f);
    EXPECT_FALSE(node->containsWorldPoint({650, 650}));
    EXPECT_TRUE(node->containsWorldPoint({650, 500}));
}

TEST(Node, TintCascadesOnlyWhereSwitchedOn) {
    Node* parent = Node::create();
    Node* child = addNew(parent);
    parent->setColor(colors::kRed);
    parent->setOpacity(51);
    EXPECT_EQ(child->displayedTint(), colors::kWhite);
    parent->setCascadeOpacity(true);
    EXPECT_EQ(child->displayedTint(), colors::kWhite.withAlpha(51));
    parent->setCascadeColor(true);
    EXPECT_EQ(child->displayedTint(), colors::kRed.withAlpha(51));
}

TEST(Node, AMissingChildIsReportedOnceAndStoodInFor) {
    int reports = 0;
    watchMissing([&](std::string_view) { ++reports; });
    Node* root = Node::create();
    Node* panel = addNew(root);
    panel->setName("panel");
    addNew(panel)->setName("title");
    // findChild() looks at direct children only and reports nothing, or the count below would be
    // 2.
    EXPECT_FALSE(root->findChild("title"));
    EXPECT_EQ(root->child("panel/title")->parent(), panel);
    Node* blank = root->child("panel/absent");
    EXPECT_EQ(root->child("panel/absent"), blank);
    EXPECT_EQ(reports, 1);
}

TEST(Director, ReplacesTheSceneAtTheEndOfTheTick) {
    const Weak<Scene> first = showScene();
    Scene* second = Scene::create();
    director().replaceScene(second);
    // The old scene must go on running until the tick ends, since the code asking for the change
    // may belong to it.
    EXPECT_EQ(director().runningScene(), first.get());
    runTicks();
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first.get());
}

TEST(Actions, InstantStepsFireOnceAndInOrderButNeverInsideRun) {
    Node* node = addNew(showScene());
    std::string order;
    const auto mark = [&](char letter) { return act::call([&order, letter] { order += letter; }); };
    // The waits before the long one add up to 0.005 s, less than a tick, so a single tick must
    // carry its remaining time through all these steps. The empty call and the move of no duration
    // must not hold it up.
    node->run(act::sequence(mark('a'), act::wait(0.001f), act::together(mark('b'), act::moveTo(0, {5, 5})),
                            act::call({}), act::repeat(2, act::sequence(act::wait(0.002f), mark('c'))),
                            act::wait(1), mark('d')));
    EXPECT_EQ(order, "");
    runTicks();
    EXPECT_EQ(order, "abcc");
    EXPECT_EQ(node->position(), Vec2(5, 5));
    // Stops inside the one-second wait; otherwise 'd' would follow within the two seconds run
    // below.
    node->stopAllActions();
    runSeconds(2);
    EXPECT_EQ(order, "abcc");
}

TEST(Actions, StartFromTheCurrentValueAndLandExactlyOnTime) {
    Node* node = addNew(showScene());
    node->run(act::eased(ease::elasticOut(0.3f), act::together(act::scaleTo(0.3f, 2), act::fadeIn(0.3f))));
    // Set after run() but before the first tick: the fade must start from 100, because actions
    // read their start value when they first advance.
    node->setOpacity(100);
    float largest = 0;
    for (int i = 0; i < 17; ++i) {
        runTicks();
        largest = std::max(largest, node->scaleX());
        // The easing overshoots. At 1.1 the opacity would be 100 + 155 * 1.1 = 270, which must
        // stop at the limit; wrapped to a byte it would read 14.
        EXPECT_GT(node->opacity(), 100);
    }
    EXPECT_GT(largest, 2.1f);
    EXPECT_TRUE(node->hasActions());
    // 0.3 s is 18 ticks, so the action is still there after 17 and gone after this one, with the
    // scale exactly 2.
    runTicks();
    EXPECT_FALSE(node->hasActions());
    EXPECT_EQ(node->scaleX(), 2);
}

TEST(Actions, ForeverKeepsItsPaceAndSurvivesAnInstantStep) {
    Node* node = addNew(showScene());
    int calls = 0;
    // A turn takes 6.6 ticks, so the rest of a tick must pass into the next turn. Two seconds at
    // 100 degrees a second make 200; rounding each turn up to 7 ticks would give less than 190.
    node->run(act::sequence(act::wait(1), act::forever(act::rotateBy(0.11f, 11))));
    // This loop takes no time at all, so it must yield after a round, or the first tick would
    // never end.
    node->run(act::forever(act::call([&] { ++calls; })));
    runSeconds(3);
    EXPECT_NEAR(node->rotation(), 200, 0.01f);
    EXPECT_NEAR(calls, 180, 1);
}

}  // namespace
}  // namespace engine
