/*
 * Checks in which order touches and custom events reach their listeners, and what happens when
 * listeners change meanwhile. Each test builds nodes in a running scene and collects letters or
 * words in one string, so a single comparison covers both who was called and when. The callbacks
 * hold references to that string and to the test's other locals.
 */
#include <gtest/gtest.h>

#include "tests/support/RunningScene.h"

namespace engine {
namespace {

using namespace test;

/// Notes its letter when a touch begins, and the capital when one that it claimed ends.
TouchListener* record(Node* node, char letter, std::string& heard, bool claims = true) {
    TouchListener* listener = events().listenToTouches(node);
    // The comma notes the letter first and then returns whether the listener claims the touch.
    listener->onBegan = [&heard, letter, claims](const Touch&) { return heard += letter, claims; };
    listener->onEnded = [&heard, letter](const Touch&) { heard += static_cast<char>(std::toupper(letter)); };
    return listener;
}

TEST(Touches, GoFrontToBack) {
    Scene* scene = showScene();
    Node* parent = addNew(scene);
    Node* raised = addNew(scene, -5);
    // The global order outranks the local one: at local -5 this node would otherwise be the last
    // in the scene.
    raised->setGlobalZOrder(1);
    std::string heard;
    // The listeners are added in a mixed order, so that only the drawing order can produce the
    // result. Children at zero or above are in front of their parent, negative ones behind it, and
    // a later sibling is in front of an earlier one. The node outside the scene hears nothing.
    record(addNew(parent, -1), 'f', heard, false);
    record(parent, 'e', heard, false);
    record(addNew(parent, 1), 'c', heard, false);
    record(addNew(parent), 'd', heard, false);
    record(addNew(scene), 'b', heard, false);
    record(raised, 'a', heard, false);
    record(Node::create(), 'x', heard, false);
    tapAt({});
    EXPECT_EQ(heard, "abcdef");
}

TEST(Touches, ClaimingAndSwallowingAreSeparate) {
    Scene* scene = showScene();
    std::string heard;
    record(addNew(scene), 'd', heard);
    record(addNew(scene), 'c', heard)->swallows = true;
    record(addNew(scene), 'b', heard, false)->swallows = true;
    TouchListener* front = record(addNew(scene), 'a', heard);
    tapAt({});
    // The listener a claims without swallowing, and b swallows without claiming, so the touch
    // passes both. It stops at c, which does both, and d never hears it. Only the claimers a and c
    // hear the end.
    EXPECT_EQ(std::exchange(heard, ""), "abcAC");

    events().touchDown({});
    // Disabling a listener gives up its claim on the touch under way, and enabling it again does
    // not bring that back, so no A follows.
    front->setEnabled(false);
    front->setEnabled(true);
    events().touchUp({});
    EXPECT_EQ(heard, "abcC");
}

TEST(CustomEvents, NestAndTolerateChangesDuringADispatch) {
    Node* hidden = addNew(showScene());
    // Custom events reach the listeners of a hidden node as well.
    hidden->setVisible(false);
    std::string heard;
    Listener* removed = nullptr;
    events().listen(hidden, "outer", [&](const CustomEvent& event) {
        heard += event.get<std::string>();
        // The inner event is delivered in full before emit() returns, in the middle of the outer
        // one.
        events().emit("inner");
        // Its turn in this dispatch is still to come, and it must not be called any more.
        removed->remove();
        // A listener added during a dispatch has to wait for the next event.
        events().listen(hidden, "outer", [&] { heard += " too late"; });
    });
    removed = events().listen(hidden, "outer", [&] { heard += " removed"; });
    events().listen(hidden, "inner", [&] { heard += " inner"; });
    events().listenGlobally("outer", [&] { heard += " global"; });
    events().emit("outer", std::string("payload"));
    EXPECT_EQ(heard, "payload inner global");
}

}  // namespace
}  // namespace engine
