// Random play, to find what no script has thought of.

#include <algorithm>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/ForceBar.h"
#include "engine/app/Display.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Widget.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

using namespace engine;

namespace drive {
namespace {

// Covers plain text, a blank, an emoji, formatting marks, characters that need escaping, and a
// long name with accents and wide letters.
constexpr const char* kThingsToType[] = {"Ada",    " ",    "🎱",
                                         "%s%n{}", "\"\\", "Zoë Ñandú 球球球球球球球球球球球球"};

constexpr int kMostGoodShots = 6;
/// Clearing a snooker table takes 36.
constexpr int kMostShotsInATurn = 60;
// Small, because the picture is thrown away and only the drawing matters.
constexpr float kGlancePixelsPerPoint = 0.1f;

// Tells whether the person could act now. Outside a game, or with a dialog open, the answer is yes
// once loading is past; within a game it depends on the turn and the power bar, according to the
// mode.
bool hasSomethingToDo() {
    if (!isPastLoading()) return false;
    if (!gameScreen() || !dialogNames().empty()) return true;
    const bool canShoot = gameScreen()->forceBar->isEnabled();
    switch (Global::gMode) {
        case GameMode::Editor: return canShoot;           // It has no turns.
        case GameMode::Tutorial: return isPersonsTurn();  // Some lessons lock the power bar.
        default: return isPersonsTurn() && canShoot;
    }
}

// Picks weighted random actions with the driver's dice, so a seed repeats the same play. Its
// actions go through the driver, whose ticks throw as soon as the game fails.
class Monkey {
public:
    explicit Monkey(Driver& driver) : driver_(driver) {}

    void act() {
        // Quitting would end the run early.
        if (screenName() == "MainScene" && shows("ExitMsgBox")) return goBack();

        // The weights add up to 100, the range of the draw below; with a smaller sum the search
        // could run past the end.
        const struct {
            int weight;
            void (Monkey::*act)();
        } habits[] = {{32, &Monkey::tapWidget},      {16, &Monkey::tapAnywhere},
                      {13, &Monkey::dragAnywhere},   {12, &Monkey::pullPowerBar},
                      {5, &Monkey::playWell},        {5, &Monkey::awaitSomethingToDo},
                      {4, &Monkey::goBack},          {4, &Monkey::type},
                      {4, &Monkey::scroll},          {3, &Monkey::idle},
                      {1, &Monkey::visitBackground}, {1, &Monkey::look}};
        // Each habit takes its weight off the draw until it falls below 0. A draw of 50 leaves 18,
        // then 2, then -11, which picks `dragAnywhere`.
        int draw = below(100);
        const auto* habit = habits;
        while ((draw -= habit->weight) >= 0) ++habit;
        (this->*habit->act)();
        driver_.wait(share() * 0.6f);
    }

    /// Keeps its hands off, since a tap could lead out of a game that has stalled and so hide the fault.
    void awaitSomethingToDo() {
        const auto isReady = [this] { return driver_.hasEnded() || hasSomethingToDo(); };
        for (int shots = 0; !isReady(); ++shots) {
            // Each round starts the patience of `waitUntil` anew, so an opponent who went on
            // shooting would never exhaust it; the count of rounds sets the limit.
            if (shots == kMostShotsInATurn) throw Failure("the opponent's turn does not end");
            driver_.waitUntil([&] { return isReady() || ballsRun(); }, "the game to go on");
            driver_.waitUntil([&] { return isReady() || !ballsRun(); }, "the balls to rest");
        }
    }

private:
    // `count` must not be 0, since it divides.
    int below(std::size_t count) { return static_cast<int>(driver_.dice()() % count); }
    // From 0 up to, but not including, 1, in steps of 1/10000.
    float share() { return static_cast<float>(below(10'000)) / 10'000; }

    Vec2 anyPoint() {
        // Drawn on its own, because the order of two draws within one call is open and the same
        // seed has to give the same point.
        const float shareX = share();
        return director().visibleSize().at(shareX, share());
    }

    void tapAnywhere() { driver_.tap(anyPoint()); }
    void goBack() { driver_.pressKey("back"); }
    void type() { events().typeText(kThingsToType[below(std::size(kThingsToType))]); }
    void idle() { driver_.wait(share() * 10); }
    /// Without a window nothing else draws.
    void look() { display().snapshot(kGlancePixelsPerPoint); }

    void tapWidget() {
        std::vector<Node*> widgets = visibleNodes();
        std::erase_if(widgets, [](Node* node) {
            // Keeps only widgets that accept touches; plain nodes fail the cast.
            const auto* widget = dynamic_cast<Widget*>(node);
            return !widget || !widget->isTouchEnabled();
        });
        if (!widgets.empty()) driver_.tap(centerOf(*widgets[below(widgets.size())]));
    }

    void dragAnywhere() {
        // Drawn first for the same reason as in `anyPoint`.
        const Vec2 from = anyPoint();
        driver_.drag(from, anyPoint());
    }

    void pullPowerBar() {
        if (!gameScreen()) return tapWidget();
        const Node& bar = *gameScreen()->forceBar;
        // Starts at 0.9 of the bar's height and ends somewhere from 0 to 0.8, so the pull covers
        // at least a tenth of it.
        driver_.drag(bar.toWorld(bar.size().at(0.5f, 0.9f)),
                     bar.toWorld(bar.size().at(0.5f, share() * 0.8f)));
    }

    void scroll() {
        const Vec2 place = anyPoint();
        // From -5 up to nearly 5 notches, so it turns both ways.
        events().scrollWheel(share() * 10 - 5, place);
    }

    void visitBackground() {
        driver_.game().frameLoop().enterBackground();
        driver_.wait(share() * 20);
        driver_.game().frameLoop().enterForeground();
    }

    /// A few good shots in a row, without which hardly any game would be played to its end.
    void playWell() {
        for (int shots = 1 + below(kMostGoodShots); shots > 0; --shots) {
            awaitSomethingToDo();
            // The wait also ends for a dialog, outside a game or when the game is over, and
            // `playBestShot` may only be called in the person's turn.
            if (!isPersonsTurn() || !gameScreen()->forceBar->isEnabled()) return;
            playBestShot();
            driver_.tick();
        }
    }

    Driver& driver_;
};

}  // namespace

void monkey(Driver& driver, Words& arguments) {
    // Measured on the engine's clock, which the driver simulates. An action under way at the end
    // is still completed.
    const double end = clock::monotonicSeconds() + arguments.number();
    Monkey player(driver);
    while (clock::monotonicSeconds() < end && !driver.hasEnded()) player.act();
    // A last check that the game has not stalled; if it has ended, this returns at once.
    player.awaitSomethingToDo();
}

}  // namespace drive
