/*
 * Shows toasts and prompts for set times and checks their places, their order and the callbacks
 * they run. Toasts take numbered slots that are found again by node name, while prompts wait in a
 * static list that must be empty once they are done or cleared.
 */
#include "Classes/platform/Tool.h"
#include "Classes/ui/Toast.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

using ToastTest = UiTest;

TEST_F(ToastTest, AFinishedToastFreesItsOwnSlotAndANewSceneFreesAll) {
    const struct {
        std::string prefix;
        std::function<void(float)> show;
    } kinds[] = {{"toast", [](float seconds) { Toast::showToast("Foul", colors::kRed, seconds); }},
                 {"toast_", [](float seconds) { Tool::showToast("Saved", seconds); }}};
    for (const auto& [prefix, show] : kinds) {
        // The three toasts take slots 0, 1 and 2, and the middle one ends first. The next toast
        // must fill the gap at 1, one toast height above slot 0, without moving the oldest.
        for (const float seconds : {5.0f, 0.2f, 5.0f}) show(seconds);
        const Ptr<Node> oldest = findVisible(prefix + "0");
        runSeconds(1);
        EXPECT_EQ(findVisible(prefix + "1"), nullptr);

        show(5);
        runSeconds(kSettleSeconds);
        ASSERT_NE(findVisible(prefix + "1"), nullptr);
        EXPECT_EQ(findVisible(prefix + "0"), oldest);
        EXPECT_FLOAT_EQ(findVisible(prefix + "1")->position().y - oldest->position().y,
                        oldest->size().height);

        showScreen(BaseScene::createScene());
        show(1);
        EXPECT_NE(findVisible(prefix + "0"), nullptr);
    }
}

TEST_F(ToastTest, PromptsAppearInTurnAndTheGameGoesOnAfterThem) {
    std::string calls;
    Toast::showPrompt(
        screen, {}, "+10", false, [&] { calls += 'e'; }, [&] { calls += 'a'; });
    Toast::showPrompt(screen, {}, "-5", true, [&] { calls += 'f'; }, {});
    Toast::runAfterPrompt(screen, [&] { calls += '!'; });
    EXPECT_FLOAT_EQ(Toast::prompts[0].get()->position().y - Toast::prompts[1].get()->position().y, 60);

    runSeconds(0.4f);
    EXPECT_TRUE(showsText("+10"));
    EXPECT_FALSE(showsText("-5"));
    runSeconds(0.2f);
    EXPECT_TRUE(showsText("-5"));
    runSeconds(1.5f);
    // The first prompt runs its last callback, 'a', before 'e'. The waiting '!' comes before 'f',
    // the last prompt's own callback. That prompt has an empty second callback, which must be
    // allowed.
    EXPECT_EQ(calls, "ae!f");
    EXPECT_TRUE(Toast::prompts.empty());
}

TEST_F(ToastTest, ClearingEndsParticlesAndWaitsWithoutCallingThem) {
    const std::size_t ownChildren = screen->children().size();
    int calls = 0;
    const auto count = [&] { ++calls; };
    Toast::showPrompt(screen, {}, "+10", false, count, count);
    Toast::runAfterPrompt(screen, count);
    Toast::runAfterPrompt(screen, count);
    Toast::showToast("Foul", colors::kRed, 2);
    runSeconds(0.2f);

    Toast::clear();
    // No tick runs after clear, so the nodes must be gone at once. The three seconds that follow
    // outlast the prompt and the waits, and none of the callbacks may run.
    EXPECT_EQ(screen->children().size(), ownChildren);
    EXPECT_FALSE(showsText("Foul"));
    runSeconds(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
