/*
 * Holds the table of script commands and looks them up by name. A handler takes its arguments off
 * `Words` from left to right, which uses them up, and then acts through the driver or the engine's
 * event hub, or reads the game's state. The awaiting handlers hand a condition to
 * `Driver::waitUntil`, which runs the game until it holds; the expecting ones check once and throw
 * Failure through `require`.
 */
#include "tools/drive/Commands.h"

#include <fmt/core.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "Classes/state/JsonReader.h"
#include "engine/app/Display.h"
#include "engine/core/Random.h"
#include "engine/input/EventHub.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Sight.h"

using namespace engine;

namespace drive {
namespace {

/// A claim about one member of the state, such as "coins > 500" or "shooter me".
class StateClaim {
public:
    // Reads the key, then an optional sign, then the value. The sign has to be taken before
    // `text`, or it would become part of the value.
    explicit StateClaim(Words& words) : key_(words.word()) {
        order_ = words.take("<") ? -1 : words.take(">") ? 1 : 0;
        value_ = words.text();
    }

    // Parses the state afresh at each call, so that one claim can be polled while the game runs
    // on.
    bool holds() const {
        rapidjson::Document state;
        state.Parse(stateJson().c_str());
        // A member that is not there makes the claim false instead of failing, so `await-state`
        // can wait for it to appear. The check also has to precede the lookup below, since
        // RapidJSON asserts that a member exists.
        if (!JsonReader::isMemberExisted(state, key_)) return false;
        const rapidjson::Value& member = state[key_.c_str()];
        if (member.IsBool()) return value_ == (member.GetBool() ? "true" : "false");
        if (member.IsString()) return value_ == member.GetString();
        // An array holds the value if an element is that very string; a number among the elements
        // does not match its digits.
        if (member.IsArray()) return std::count(member.Begin(), member.End(), value_.c_str()) > 0;
        // Only numbers get this far, so the sign has no effect on the other kinds of member.
        const double difference = member.GetDouble() - Words(value_).number();
        // Multiplying by the order lets one test serve both signs. For "coins > 500" with 600
        // coins, 100 * 1 is above 0 and the claim holds; for "coins < 500" it is 100 * -1, and it
        // does not.
        return order_ == 0 ? difference == 0 : difference * order_ > 0;
    }

private:
    std::string key_;
    std::string value_;
    int order_ = 0;
};

void require(bool condition, const std::string& otherwise) {
    if (!condition) throw Failure(otherwise);
}

// One body serves `await` and `await-gone`. The text is read once, ahead of the wait, because
// reading uses up the words while the condition is evaluated again and again.
template <bool kWanted>
void awaitText(Driver& driver, Words& words) {
    const std::string text = words.text();
    driver.waitUntil([&] { return shows(text) == kWanted; },
                     fmt::format("\"{}\"{}", text, kWanted ? "" : " to go"));
}

template <bool kWanted>
void expectText(Driver&, Words& words) {
    const std::string text = words.text();
    require(shows(text) == kWanted, fmt::format("\"{}\" {}", text, kWanted ? "does not show" : "shows"));
}

void awaitState(Driver& driver, Words& words) {
    // Read before the wait for the same reason: the claim keeps its words, and only the state is
    // looked at again.
    const StateClaim claim(words);
    driver.waitUntil([&] { return claim.holds(); }, "that state");
}

void expectState(Driver&, Words& words) {
    require(StateClaim(words).holds(), "the state is another");
}

void awaitExit(Driver& driver, Words&) {
    driver.waitUntil([&] { return driver.hasEnded(); }, "the game to end");
}

void wait(Driver& driver, Words& words) {
    constexpr float kMostSeconds = 1e7f;
    const float seconds = words.number();
    // The range also turns away NaN, for which both comparisons are false, before the seconds are
    // converted to a count of ticks.
    require(seconds >= 0 && seconds <= kMostSeconds, "that is no time to wait");
    driver.wait(seconds);
}

void tap(Driver& driver, Words& words) {
    // Looks ahead on a copy, so that `words` is still whole when the point or the name is read
    // from it.
    Words ahead = words;
    // Only two numbers in a row make a point: "tap 8 200" taps a place, while "tap 8 ball" looks
    // for something named "8 ball". The comma skips the first word before the second is tested.
    const bool isPoint = ahead.startsWithNumber() && (ahead.word(), ahead.startsWithNumber());
    isPoint ? driver.tap(words.point()) : driver.tap(words.text());
}

void drag(Driver& driver, Words& words) {
    // The start is read in a statement of its own because C++ leaves the order in which arguments
    // are evaluated open; two reads in one call could swap the ends.
    const Vec2 from = words.point();
    driver.drag(from, words.point());
}

void scroll(Driver& driver, Words& words) {
    const Vec2 place = words.point();
    events().scrollWheel(words.number(), place);
    // Lets the game take in the event before the next command runs.
    driver.tick();
}

void type(Driver& driver, Words& words) {
    events().typeText(words.text());
    driver.tick();
}

void setHostAnswer(Driver& driver, Words& words) {
    // Taken first and by itself, so that the question and its answer cannot change places.
    const std::string question = words.word();
    require(driver.game().host().setAnswer(question, words.word()), "the host has no such answer");
}

void printState(Driver&, Words&) {
    fmt::print("{}\n", stateJson());
    // Output to a pipe is buffered in blocks, so without the flush a program that reads along
    // would not get the line yet.
    std::fflush(stdout);
}

void screenshot(Driver&, Words& words) {
    // A relative name counts from the process's working directory, and a failure reports the full
    // path.
    const std::string path = std::filesystem::absolute(words.text());
    const auto frame = display().snapshot();
    // A missing frame stops the test before `savePng` is called on it, and ends in the same
    // Failure as a failed write.
    require(frame && frame->savePng(path), "cannot write " + path);
}

// A row holds the name, the arguments and the effect as text, then the handler. Lambdas fit in as
// long as they capture nothing, since `run` is a plain function pointer.
constexpr Command kCommands[] = {
    {"wait", "SECONDS", "lets game time pass", wait},
    {"await", "TEXT", "runs until a label contains TEXT, or a screen, dialog or node has that name",
     awaitText<true>},
    {"await-gone", "TEXT", "runs until none does", awaitText<false>},
    {"await-state", "KEY [<|>] VALUE", "runs until that member of the state has or holds the value",
     awaitState},
    {"await-exit", "", "runs until the game ends by itself", awaitExit},
    {"expect", "TEXT", "fails unless TEXT shows now", expectText<true>},
    {"expect-no", "TEXT", "fails if it does", expectText<false>},
    {"expect-state", "KEY [<|>] VALUE", "fails unless the state is so now", expectState},
    {"tap", "X Y | NAME", "taps a point, or a node (also PARENT/NAME) or label once it rests", tap},
    {"drag", "X1 Y1 X2 Y2", "drags in a quarter of a second", drag},
    {"scroll", "X Y NOTCHES", "turns the mouse wheel", scroll},
    {"key", "back|return|backspace", "presses a key",
     [](Driver& driver, Words& words) { driver.pressKey(words.word()); }},
    {"type", "TEXT", "types into the focused field", type},
    {"background", "", "leaves for the background",
     [](Driver& driver, Words&) { driver.game().frameLoop().enterBackground(); }},
    {"foreground", "", "comes back",
     [](Driver& driver, Words&) { driver.game().frameLoop().enterForeground(); }},
    {"host", "network|video|rating VALUE", "sets an answer: network 1 or -1, the others 1 or 0",
     setHostAnswer},
    {"seed", "N", "starts the run's chance afresh, whatever was drawn before",
     [](Driver&, Words& words) {
         engine::random::pinSeed(words.integer(0, std::numeric_limits<int>::max()));
     }},
    {"start", "GAME",
     "8ball|9ball|snooker [ai 0-2 | online], level N, tutorial, training, endless, editor, menu", startGame},
    {"turn", "", "waits for the person's turn", awaitTurn},
    {"place", "BALL X Y", "puts a ball on the table, in play-area pixels", placeBall},
    {"remove", "BALL...", "takes balls off the table", removeBalls},
    {"shoot", "RADIANS FORCE [SPIN_X SPIN_Y]", "plays the person's next shot until it is judged", shoot},
    {"autoplay", "[SHOTS]", "lets the computer play the person's turns, to the end of the game", autoplay},
    {"opponent", "drop|return|flee|ready", "makes the online opponent do so now", stageOpponent},
    {"monkey", "SECONDS", "random taps, drags, shots, Back, typing and trips to the background", monkey},
    {"state", "", "prints one line of JSON", printState},
    {"screenshot", "FILE", "writes the frame as a PNG", screenshot},
};

}  // namespace

// The span points into the constant table and so stays valid for the whole run.
std::span<const Command> commands() {
    return kCommands;
}

const Command& findCommand(std::string_view name) {
    // Searches the table from the top and compares whole names, upper and lower case being
    // different.
    const auto found = std::ranges::find(kCommands, name, &Command::name);
    require(found != std::end(kCommands), fmt::format("there is no command \"{}\"", name));
    return *found;
}

}  // namespace drive
