/*
 * Opens dialogs on a test screen, acts on them with taps and the back key, and checks which ones
 * close, in what order, and which callbacks run. The fixture's helpers either show a message box
 * and let it settle or put one into the static waiting queue. The tests then read the screen's
 * list of open dialogs, that queue and the state of the boxes. Opening and closing take time, so
 * the seconds run between two steps are part of what is tested.
 */
#include "Classes/dialogs/online/TipsMsgBox.h"
#include "Classes/dialogs/online/YesOrNoMsgBox.h"
#include "Classes/dialogs/rewards/ExitMsgBox.h"
#include "Classes/state/GameEvents.h"
#include "Classes/ui/LoadingMsgBox.h"
#include "Classes/ui/MyBtn.h"
#include "Classes/ui/OKMsgBox.h"
#include "engine/input/EventHub.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/widgets/ListView.h"
#include "tests/support/UiTest.h"

using namespace engine;
using namespace test;

namespace {

constexpr Vec2 kOutside{20, 360};

class MsgBoxTest : public UiTest {
protected:
    Ptr<OKMsgBox> show(bool modal, Callback onOk = {}) {
        const Ptr<OKMsgBox> box = OKMsgBox::show(screen, "Hello", std::move(onOk), modal);
        runSeconds(kSettleSeconds);
        return box;
    }

    // Returns without letting time pass, since a queued box may have to wait for earlier ones. The
    // flag is set before present, which has to know whether to open the box or queue it.
    Ptr<OKMsgBox> showQueued() {
        auto* box = create<OKMsgBox>();
        box->bQueued = true;
        box->present(screen, false);
        return box;
    }
};

// The modal box lies on top, yet back passes over it and closes `second`, then `first`. The third
// press finds no closable dialog left, so the modal one stays and the exit question opens.
TEST_F(MsgBoxTest, BackClosesTheTopMostClosableDialogAndOnlyThenLeaves) {
    screen->exitMode = ExitMode::OfflineGame;
    const auto first = show(false);
    const auto second = show(false);
    const auto modal = show(true);
    EXPECT_EQ(second->zOrder(), first->zOrder() + 1);

    pressBack();
    EXPECT_TRUE(second->bClosed);
    EXPECT_FALSE(first->bClosed);
    pressBack();
    EXPECT_EQ(screen->msgBoxList, std::vector<MsgBox*>{modal});
    pressBack();
    EXPECT_FALSE(modal->bClosed);
    EXPECT_NE(openDialog<ExitMsgBox>(), nullptr);
}

TEST_F(MsgBoxTest, ATapOutsideClosesUnlessModalAndNeverReachesTheScreen) {
    int clicks = 0;
    int confirmations = 0;
    BaseScene::getOrCreateBtn(
        screen, "under", [&] { ++clicks; }, kOutside, ActionType::NONE, 0, "kelto_btn_help0.png", "", false,
        true, true);
    const auto modal = show(true, [&] { ++confirmations; });
    // Adding 10 instead of 1 tells the two boxes apart: a final count of 1 proves that closing
    // this one by a tap outside did not confirm it.
    const auto closable = show(false, [&] { confirmations += 10; });

    tap(Vec2(640, 500));
    EXPECT_FALSE(closable->bClosed);
    tap(kOutside);
    EXPECT_TRUE(closable->bClosed);
    tap(kOutside);
    EXPECT_FALSE(modal->bClosed);
    EXPECT_EQ(clicks, 0);

    tap("btn_ok");
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(screen->msgBoxList.empty());
    tap(kOutside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MsgBoxTest, QueuedDialogsOpenInTurnAndLeaveTheQueueWithTheirScreen) {
    const auto open = show(false);
    const auto next = showQueued();
    showQueued();
    runSeconds(1);
    EXPECT_FALSE(next->isVisible());

    open->close();
    runSeconds(0.1f);
    // A box that still waits reads as closed, so `bClosed` shows the moment of opening: between
    // 0.1 and 0.2 seconds after the earlier box was closed.
    EXPECT_TRUE(next->bClosed);
    runSeconds(0.1f);
    EXPECT_FALSE(next->bClosed);
    EXPECT_EQ(MsgBox::_queue.size(), 1u);

    showScreen(BaseScene::createScene());
    runTicks();
    EXPECT_TRUE(MsgBox::_queue.empty());
}

TEST_F(MsgBoxTest, AKeptDialogStaysWhenReopenedAndIsBuiltAnewAfterItHasLeft) {
    const Ptr<MsgBox> box = screen->getExitMsgBox();
    box->open();
    box->close();
    // Two seconds after closing, the box is still kept. Opening it again must cancel its removal,
    // so the next three seconds run well past the time when it would have left, which lies between
    // 2 and 2.3 seconds after a close.
    runSeconds(2);
    ASSERT_EQ(screen->getExitMsgBox(), box);
    box->open();
    runSeconds(3);
    EXPECT_TRUE(box->dialog->isVisibleInTree());

    box->close();
    runSeconds(2.3f);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_NE(screen->getExitMsgBox(), box);
}

TEST_F(MsgBoxTest, ClosingAllSurvivesCallbacksThatChangeTheRegistry) {
    const auto first = show(true);
    const Weak<MsgBox> second = show(true).get();
    // While all boxes are being closed, this callback takes one out of the screen's list and adds
    // eight, enough to make a small vector move its storage. A loop that holds iterators into that
    // list would break here.
    first->onClose = [&] {
        screen->removeMsgBoxChild(second.get());
        for (int i = 0; i < 8; ++i) OKMsgBox::show(screen, "New", {}, true);
    };
    int closings = 0;
    events().listen(screen, GameEvents::kCloseMsgBox, [&] { ++closings; });

    EXPECT_EQ(screen->closeMsgBox(true, true), 2);
    // Closing a closed box again must not send the event a second time.
    first->close();
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(screen->getOpenMsgBoxSize(), 8);
}

TEST_F(MsgBoxTest, AMessageWrapsOnlyWhenItMustAndThenEvenly) {
    const Ptr<OKMsgBox> box = show(false);
    const float line = box->label->size().height;

    box->setText("It will cost you 500 gold coins each time.");
    // Two lines are expected, with half a line of tolerance. The width limit then checks that the
    // words are shared between both lines.
    EXPECT_NEAR(box->label->size().height, 2 * line, line / 2);
    EXPECT_LT(box->label->size().width, 450) << "the last word stands alone";

    box->setText("Next, I will show you how to play!");
    EXPECT_EQ(box->label->size().height, line);
}

TEST_F(MsgBoxTest, AMessageTooLongForThePanelsWellIsSetInSmallerTypeThatFitsIt) {
    // The well of the panel's face that the text lies in, and the room kept inside its rim.
    constexpr Size kWell{732, 148};
    constexpr float kPadding = 8;
    const std::string kLong =
        "Your saved game was damaged. There is no room on the disk to keep a copy of it, so this game will "
        "not be saved until some space is freed.";
    const Ptr<OKMsgBox> box = show(false);
    box->setText(kLong);
    // Makes sure there is something to fit: if the text already had room at the normal size, the
    // checks after setTextFitting would prove nothing.
    ASSERT_GT(box->label->size().height, kWell.height) << "the dialog's own type overflows the well";

    box->setTextFitting(kLong);
    EXPECT_LE(box->label->size().height, kWell.height - 2 * kPadding);
    EXPECT_LE(box->label->size().width, kWell.width - 2 * kPadding);
    EXPECT_GE(box->label->style().fontSize, 28) << "smaller than the type beside it";

    const Ptr<OKMsgBox> plain = show(false);
    const float line = plain->label->size().height;
    plain->setTextFitting("Next, I will show you how to play!");
    EXPECT_EQ(plain->label->size().height, line) << "a text that fits keeps the dialog's own type";
}

TEST_F(MsgBoxTest, AHighPanelShrinksAndARisingOneOvershootsBeforeItRests) {
    Node* panel = Node::create();
    panel->setSize({400, 780});
    auto* box = create<MsgBox>();
    box->setDialog(panel);
    box->showStyle = MsgBox::ShowStyle::Rise;
    bool shown = false;
    box->afterShow = [&] { shown = true; };
    box->present(screen, false);

    EXPECT_FLOAT_EQ(panel->scaleX(), 0.9f);
    // The panel starts half its unscaled height below the bottom edge, 780 / 2 = 390, and its
    // scale brings it to 780 * 0.9 = 702. It is above its resting height of 360 at 0.2 seconds and
    // back on it at 0.3, when afterShow has run.
    EXPECT_EQ(panel->position(), Vec2(640, -390));
    runSeconds(0.2f);
    EXPECT_GT(panel->position().y, 360);
    EXPECT_FALSE(shown);
    runSeconds(0.1f);
    EXPECT_EQ(panel->position(), Vec2(640, 360));
    EXPECT_TRUE(shown);
}

TEST_F(MsgBoxTest, AQuestionRunsOnlyTheAnswerThatWasGiven) {
    std::string answers;
    const auto ask = [&] {
        YesOrNoMsgBox::show(
            screen, "Sure?", [&] { answers += 'y'; }, [&] { answers += 'n'; }, false);
        runSeconds(kSettleSeconds);
    };
    ask();
    tap("btn_no");
    ask();
    // Back closes the question without either answer, so the three rounds leave just "ny".
    pressBack();
    ask();
    tap("btn_yes");
    EXPECT_EQ(answers, "ny");
    EXPECT_TRUE(screen->msgBoxList.empty());
}

TEST_F(MsgBoxTest, TheWaitingDialogSpacesItsVisibleParts) {
    LoadingMsgBox* box = LoadingMsgBox::show(screen, "", true);
    runSeconds(kSettleSeconds);
    EXPECT_FALSE(box->label->isVisible());
    // The heights fit 360 divided into equal gaps around the visible parts: two parts stand at 240
    // and 120, and a single one at 180.
    EXPECT_FLOAT_EQ(box->loading->position().y, 240);
    EXPECT_FLOAT_EQ(box->btnCancel->position().y, 120);

    box->setVisibleUiFlag(LoadingMsgBox::kText);
    runSeconds(kSettleSeconds);
    EXPECT_FALSE(box->btnCancel->isVisible() || box->loading->isVisible());
    EXPECT_FLOAT_EQ(box->label->position().y, 180);
}

TEST_F(MsgBoxTest, LongTipsScrollFromTheirEndAndAForcedNoticeStays) {
    std::string text;
    for (int line = 0; line < 20; ++line) text += "What is new\n";
    int confirmations = 0;
    // The callback's result decides whether the box closes: the first tap returns false and leaves
    // it open, the second returns true.
    TipsMsgBox* box = TipsMsgBox::show(
        screen, "Update", text, [&] { return ++confirmations == 2; }, true, true);
    auto* list = box->dialog->child<ListView>("text_box");
    // An inner position of 0 shows the end of the text. The start is reached at the list's height
    // minus the content's height, which is negative for content taller than the list.
    EXPECT_EQ(list->innerPosition().y, 0);
    runSeconds(3.3f);
    EXPECT_FLOAT_EQ(list->innerPosition().y, list->size().height - list->innerSize().height);
    EXPECT_EQ(findVisible("btn_close"), nullptr);

    tap("btn_ok");
    EXPECT_FALSE(box->bClosed);
    tap("btn_ok");
    EXPECT_TRUE(screen->msgBoxList.empty());
}

/// A host with nothing but a rating prompt.
struct PromptHost : Host {
    std::optional<Value> call(std::string_view, std::string_view, const Arguments&) override { return text; }
    std::string text;
};

TEST_F(MsgBoxTest, TheRatingPromptOpensOnlyForAnObjectThatAsksForIt) {
    PromptHost prompt;
    Host::install(&prompt);
    // The refused answers are an array, a bare number, a cut-off object, an object whose "res" is
    // "0", and 200,000 opening brackets, which a parser without a depth limit could follow until
    // its stack runs out. An unset `shown` differs from false, so the check also proves that the
    // callback ran.
    for (const std::string& text : {std::string("[1]"), std::string("1"), std::string("{\"res\":"),
                                    std::string("{\"res\":\"0\"}"), std::string(200'000, '[')}) {
        prompt.text = text;
        std::optional<bool> shown;
        screen->showCommentMsgbox([&](bool wasShown) { shown = wasShown; });
        EXPECT_EQ(shown, false) << text.substr(0, 20);
    }

    prompt.text = R"({"res": "1", "title": "Like it?", "ok_btn": "Rate"})";
    std::optional<bool> shown;
    screen->showCommentMsgbox([&](bool wasShown) { shown = wasShown; });
    ASSERT_NE(screen->getMsgBoxByName("CommentMsgBox"), nullptr);
    EXPECT_FALSE(shown.has_value());
    screen->closeMsgBox(true, true);
    EXPECT_EQ(shown, true);
    // `prompt` is a local object, so the fixture's host is put back before it goes out of scope.
    Host::install(&host);
}

}  // namespace
