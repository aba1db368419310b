// Random play, to find what no script has thought of.

#include <algorithm>

#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/table/ForceBar.h"
#include "Classes/table/Table.h"
#include "engine/input/EventHub.h"
#include "engine/scene/Director.h"
#include "engine/widgets/Widget.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

using namespace engine;

namespace drive {
namespace {

constexpr const char* kThingsToType[] = {"Ada",    " ",    "🎱",
                                         "%s%n{}", "\"\\", "Zoë Ñandú 球球球球球球球球球球球球"};

class Monkey {
public:
    explicit Monkey(Driver& driver) : driver_(driver) {}

    void act() {
        // Quitting would end the run early.
        if (screenName() == "MainScene" && shows("ExitMsgBox")) return goBack();

        const struct {
            int weight;
            void (Monkey::*act)();
        } habits[] = {{36, &Monkey::tapWidget},    {18, &Monkey::tapAnywhere}, {14, &Monkey::dragAnywhere},
                      {16, &Monkey::pullPowerBar}, {4, &Monkey::goBack},       {4, &Monkey::type},
                      {4, &Monkey::scroll},        {3, &Monkey::idle},         {1, &Monkey::visitBackground}};
        int draw = below(100);
        const auto* habit = habits;
        while ((draw -= habit->weight) >= 0) ++habit;
        (this->*habit->act)();
        driver_.wait(share() * 0.6f);
        watchTurn();
    }

private:
    int below(std::size_t count) { return static_cast<int>(driver_.dice()() % count); }
    float share() { return static_cast<float>(below(10'000)) / 10'000; }

    Vec2 anyPoint() {
        const float shareX = share();
        return director().visibleSize().at(shareX, share());
    }

    void tapAnywhere() { driver_.tap(anyPoint()); }
    void goBack() { driver_.pressKey("back"); }
    void type() { events().typeText(kThingsToType[below(std::size(kThingsToType))]); }
    void idle() { driver_.wait(share() * 10); }

    void tapWidget() {
        std::vector<Node*> widgets = visibleNodes();
        std::erase_if(widgets, [](Node* node) {
            const auto* widget = dynamic_cast<Widget*>(node);
            return !widget || !widget->isTouchEnabled();
        });
        if (!widgets.empty()) driver_.tap(centerOf(*widgets[below(widgets.size())]));
    }

    void dragAnywhere() {
        const Vec2 from = anyPoint();
        driver_.drag(from, anyPoint());
    }

    void pullPowerBar() {
        if (!gameScreen()) return tapWidget();
        const Node& bar = *gameScreen()->forceBar;
        driver_.drag(bar.toWorld(bar.size().at(0.5f, 0.9f)),
                     bar.toWorld(bar.size().at(0.5f, share() * 0.8f)));
    }

    void scroll() {
        const Vec2 place = anyPoint();
        events().scrollWheel(share() * 10 - 5, place);
    }

    void visitBackground() {
        driver_.game().frameLoop().enterBackground();
        driver_.wait(share() * 20);
        driver_.game().frameLoop().enterForeground();
    }

    /// Rolling balls and a thinking opponent have to come to an end, unless a dialog holds them up.
    void watchTurn() {
        const GameScene* game = gameScreen();
        const bool playing = game && game->gm->bGameRunning && game->getOpenMsgBoxSize() == 0;
        const bool rolling = playing && game->table->bRunning;
        const bool thinking =
            playing && game->gm->attackPlayer && game->gm->attackPlayer == game->gm->opponentPlayer;
        const double now = director().gameTime();
        if (std::exchange(wasRolling_, rolling) != rolling || !(rolling || thinking)) lastProgress_ = now;
        if (now - lastProgress_ > Driver::kPatienceSeconds) throw Failure("a turn does not end");
    }

    Driver& driver_;
    bool wasRolling_ = false;
    double lastProgress_ = director().gameTime();
};

}  // namespace

void monkey(Driver& driver, Words& arguments) {
    const double end = clock::monotonicSeconds() + arguments.number();
    Monkey player(driver);
    while (clock::monotonicSeconds() < end && !driver.hasEnded()) player.act();
}

}  // namespace drive
