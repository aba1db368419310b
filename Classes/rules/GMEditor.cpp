/*
 * Keeps the layout of the level editor: it loads levels onto the table, records layouts, finds
 * overlaps and writes a layout out as text. Positions are stored as fractions of the play area,
 * with `v2v` and `toFraction` converting to and from pixels. A change goes from `recordAllBallPos`
 * or `setAllBallPos` through `showHistory` to `switchListener`, which refreshes the buttons and
 * the overlap tint. The header has to be loaded before a level is racked or a layout recorded,
 * since both write to its labels.
 */
#include "Classes/rules/GMEditor.h"

#include <fmt/format.h>

#include <algorithm>

#include "Classes/rules/GameScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Basket.h"
#include "Classes/table/CueBall.h"
#include "Classes/table/GameState.h"
#include "Classes/table/GameUI.h"
#include "Classes/table/PlayerTest.h"
#include "Classes/table/Table.h"
#include "engine/widgets/Text.h"

using namespace engine;

namespace {

/// Balls that a rack leaves touching do not count as overlapping.
constexpr double kOverlapShare = 0.99489489;
constexpr float kLabelWidth = 80;

const char* pictureOf(BallRole role) {
    switch (role) {
        case BallRole::Object: return "pic/ball/green.png";
        case BallRole::Forbid: return "pic/ball/red.png";
        case BallRole::NoPot: return "pic/ball/black.png";
        case BallRole::Free: break;
    }
    return "pic/ball/yellow.png";
}

// Six decimals are printed, so there is always a decimal point before the `f`: (0.25, 0.5) becomes
// `Vec2(0.250000f, 0.500000f)`.
std::string toText(Vec2 fraction) {
    return fmt::format("Vec2({:f}f, {:f}f)", fraction.x, fraction.y);
}

}  // namespace

GMEditor::GMEditor(GameScene* scene) : GMBase(scene) {
    bShowStartAnim = false;
}

// --- The life of a game

void GMEditor::initPlayer() {
    if (clearPlayers()) return;
    seatPlayers(std::make_unique<PlayerTest>(gameScene), nullptr);
    // The second seat is empty, so the player is made its own opponent.
    localPlayer->setOpponent(localPlayer);
}

void GMEditor::initGame() {
    // A loaded header marks the one-time setup as done, so a restart does not bind the listeners
    // again. `addButtons` goes first because the key listener is attached to the header.
    if (!header) {
        addButtons();
        bindKeyListener();
        bindSelectEvent();
        Calc::PocketCentres pockets;
        Calc::createTable(outline, pockets, playArea());
    }
    GMBase::initGame();
    // The base has taken the cue ball to the break spot.
    setNeedReplaceCueBall(false);
    table()->cueBall->setBallPosition(v2v(currentLevel().cueBallPos));
    GameUI::getInstance()->takeAimToNearestBall();
    recordAllBallPos();
}

void GMEditor::restartGame() {
    // The cursor may be left stale here, as recording into an empty history sets it to 0.
    history.clear();
    newGame();
}

// No shot is judged here: a potted cue ball comes back, the same player goes on, and the result
// becomes a history entry that can be stepped back from.
void GMEditor::juge() {
    setNeedReplaceCueBall(false);
    if (!table()->cueBall->bOnTable) resetBall(table()->cueBall);
    initGameState(false);
    Global::gs.shooter = localPlayer;
    localPlayer->attack();
    recordAllBallPos();
}

bool GMEditor::isIdle() const {
    return !table()->bRunning;
}

// --- Levels

const LevelInfo& GMEditor::currentLevel() {
    // A reference, so the clamp also corrects the saved index: with 10 levels, 12 becomes 9. There
    // must be at least one level, or the upper bound would lie below the lower one.
    std::int32_t& index = Global::levelSaveData.currentLevel;
    index = std::clamp(index, 0, static_cast<int>(Global::levels.size()) - 1);
    return Global::levels[index];
}

void GMEditor::clearTable() {
    // The shot is stopped before the balls are placed, since `stepBack` may come here while they
    // still roll. `roleLists_` stays as it is, so moving through the history changes positions but
    // not roles.
    GameUI::getInstance()->cancelShot();
    putBallsHome();
    gameScene->basket->removeAllBalls();
    for (Ball* ball : ballsByNumber) ball->setColor(colors::kWhite);
    initGameState(false);
}

void GMEditor::rack() {
    clearTable();
    roleLists_.clear();
    const LevelInfo& level = currentLevel();
    table()->cueBall->setBallPosition(v2v(level.cueBallPos));

    // Numbers are handed out in the order of `kBallRoles`: two balls in the first role and one in
    // the second become 1, 2 and 3. `at` throws if a level lists more balls than there are.
    BallNum number = 1;
    for (const BallRole role : kBallRoles) {
        for (const Vec2 fraction : level.ballsOf(role)) {
            Ball* ball = ballsByNumber.at(number++);
            ball->setBallPosition(v2v(fraction));
            setRole(ball, role);
        }
    }
    // Balls the level does not use also lose the role and picture of the level before.
    for (; number <= kLastBallNum; ++number) {
        setRole(ballsByNumber[number], BallRole::Free);
        ballsByNumber[number]->addToBasket();
    }
    setString(header->child<Text>("txt_level"),
              fmt::format("{}/{}", Global::levelSaveData.currentLevel + 1, Global::levels.size()));
}

void GMEditor::setRole(Ball* ball, BallRole role) {
    // Removing the ball from every list first keeps it in one list at most, also when it gets the
    // same role again.
    for (auto& [other, balls] : roleLists_) std::erase(balls, ball);
    if (role != BallRole::Free) roleLists_[role].push_back(ball);
    setBallTexture(ball, pictureOf(role));
}

std::string GMEditor::composeLevel() const {
    // Starts with all balls but the cue ball. Each role strikes out its own, so what is left when
    // `Free` comes up are the balls without a listed role. `Free` must therefore come last in
    // `kBallRoles`.
    std::vector<Ball*> unlisted(ballsByNumber.begin() + 1, ballsByNumber.end());
    std::string text = fmt::format("{{ 1, {}", toText(toFraction(table()->cueBall->position())));
    for (const BallRole role : kBallRoles) {
        const auto listed = roleLists_.find(role);
        std::vector<Ball*> balls = listed != roleLists_.end() ? listed->second : std::vector<Ball*>{};
        // This has to be a copy, because the loop below erases from `unlisted`.
        if (role == BallRole::Free) balls = unlisted;

        std::vector<std::string> entries;
        for (Ball* ball : balls) {
            std::erase(unlisted, ball);
            if (ball->bOnTable) entries.push_back(toText(toFraction(ball->position())));
        }
        // A role without balls still writes `{}`, so the groups keep their places in the record.
        text += fmt::format(", {{{}}}", fmt::join(entries, ", "));
    }
    return text + "}";
}

Vec2 GMEditor::v2v(Vec2 fraction) const {
    return playArea().at(fraction.x, fraction.y);
}

// The inverse of `v2v`: on an area 1200 wide, x = 300 becomes 0.25.
Vec2 GMEditor::toFraction(Vec2 position) const {
    return {position.x / playArea().width, position.y / playArea().height};
}

// --- History

void GMEditor::recordAllBallPos() {
    // Starts zeroed, so a ball off the table keeps (0, 0), the mark that `setAllBallPos` looks
    // for.
    Snapshot snapshot{};
    for (const Ball* ball : ballsByNumber) {
        if (ball->bOnTable) snapshot[ball->number] = toFraction(ball->position());
    }
    // Drops the entries ahead of the cursor: with 5 entries and the cursor at 2, 3 remain, and the
    // new one becomes the fourth, at cursor 3.
    if (!history.empty()) history.resize(cursor + 1);
    history.push_back(snapshot);
    cursor = history.size() - 1;
    showHistory();
}

void GMEditor::setAllBallPos() {
    clearTable();
    for (Ball* ball : ballsByNumber) {
        const Vec2 fraction = history[cursor][ball->number];
        if (fraction.isZero()) {
            ball->addToBasket();
        } else {
            ball->setBallPosition(v2v(fraction));
        }
    }
    // Nothing is recorded here, as that would cut off the entries ahead and leave no way forward.
    showHistory();
}

void GMEditor::showHistory() {
    setString(header->child<Text>("txt_history"), fmt::format("{}/{}", cursor + 1, history.size()));
    switchListener();
}

void GMEditor::setString(Text* label, const std::string& text) {
    label->setText(text);
    // A text 100 wide is scaled by 80 / 100 = 0.8.
    if (label->size().width > kLabelWidth) label->setScale(kLabelWidth / label->size().width);
}

// --- Overlaps

bool GMEditor::touchesCushion(Vec2 position, float radius) const {
    const Size area = playArea();
    if (position.x <= 0 || position.y <= 0 || position.x >= area.width || position.y >= area.height)
        return true;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The modulo joins the last point to the first, which closes the outline.
        if (Calc::posSegment(position, outline[i], outline[(i + 1) % outline.size()]) < radius) return true;
    }
    return false;
}

void GMEditor::checkOverlap() {
    // Balls that just touch are two full radii apart, which is more than twice this reduced
    // radius, so they pass.
    const auto radius = static_cast<float>(Global::poolConfig.ballRadius * kOverlapShare);
    overlapping = false;
    for (Ball* ball : ballsByNumber) {
        const auto isInTheWay = [&](const Ball* other) {
            return other != ball && other->bOnTable &&
                   other->position().distanceTo(ball->position()) < 2 * radius;
        };
        const bool overlaps = ball->bOnTable && (touchesCushion(ball->position(), radius) ||
                                                 std::ranges::any_of(ballsByNumber, isInTheWay));
        // This also replaces the tint that a held role button gave.
        ball->setColor(overlaps ? colors::kRed : colors::kWhite);
        overlapping |= overlaps;
    }
    // A level cannot do without its cue ball.
    enableButton("btn_output", !overlapping && table()->cueBall->bOnTable);
}
