/*
 * Brings up a running engine for interface tests, and finds, reads and taps the nodes in it. Each
 * lookup walks the running scene and then the notices, and a tap by name aims at the centre of the
 * node that the lookup found. Input is followed by a span of simulated time, so a test can check
 * the outcome at once.
 */
#include "tests/support/UiTest.h"

#include "Classes/ui/UiUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/TaskPool.h"
#include "engine/text/Label.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Screen.h"

using namespace engine;

namespace test {
namespace {

// Later matches overwrite earlier ones, so the last node visited wins, and a notice wins over the
// scene.
Node* lastVisible(const std::function<bool(Node*)>& matches) {
    Node* found = nullptr;
    const auto visit = [&](Node* node) {
        if (node->isVisibleInTree() && matches(node)) found = node;
    };
    UiUtils::visitNode(director().runningScene(), visit);
    UiUtils::visitNode(director().notices(), visit);
    return found;
}

}  // namespace

void UiTest::SetUp() {
    clock::simulate();
    loadAllSheets();
    showScreen(BaseScene::createScene());
}

void UiTest::TearDown() {
    // Tasks may still be in the pool after the shutdown; waiting keeps them from running on into
    // the next test.
    director().shutDown();
    tasks().waitUntilIdle();
}

void UiTest::showScreen(Scene* scene) {
    showScene(scene);
    screen = BaseScene::current();
}

Node* UiTest::findVisible(std::string_view name) {
    return lastVisible([&](Node* node) { return node->name() == name; });
}

bool UiTest::showsText(std::string_view text) {
    return lastVisible([&](Node* node) {
        const auto* label = dynamic_cast<Label*>(node);
        return label && label->text() == text;
    });
}

void UiTest::tap(std::string_view name) {
    const Node* node = findVisible(name);
    ASSERT_NE(node, nullptr) << "Nothing visible is named " << name;
    tap(node->toWorld(node->size().center()));
}

void UiTest::tap(Vec2 point) {
    tapAt(point);
    runSeconds(2 * kSettleSeconds);
}

void UiTest::pressBack() {
    events().keyDown(Key::Back);
    events().keyUp(Key::Back);
    runSeconds(kSettleSeconds);
}

}  // namespace test
