/*
 * Turns the live scene tree and the game's globals into names, texts, node pointers and one JSON
 * object. Nothing is cached: a query starts afresh from the current screen or the director, so its
 * answer holds only for the moment of the call. visibleNodes() walks the tree, and the text,
 * search and containment queries filter its list. stateJson() joins those answers with the coins,
 * the cue and, during a game, the balls.
 */
#include "tools/drive/Sight.h"

#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Classes/rules/GMBase.h"
#include "Classes/rules/GameScene.h"
#include "Classes/scenes/LoadingScene.h"
#include "Classes/state/Global.h"
#include "Classes/table/Ball.h"
#include "Classes/table/GameState.h"
#include "Classes/table/Player.h"
#include "Classes/table/Table.h"
#include "Classes/ui/MsgBox.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace drive {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// typeid on a reference yields the object's dynamic type, so a dialog passed as a Node still gives
// its own class, namespaces included. The demangled text is allocated with malloc, hence std::free
// as the deleter.
std::string className(const Node& node) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    return name.get();
}

// The rectangles must intersect, or the width or height comes out negative; collectVisible()
// checks that first. Spans of 0 to 100 and 60 to 150 give a corner at 60 and a width of 40.
Rect overlap(const Rect& a, const Rect& b) {
    const Vec2 corner{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {corner, {std::min(a.maxX(), b.maxX()) - corner.x, std::min(a.maxY(), b.maxY()) - corner.y}};
}

// Adds a node before its children, which gives the back-to-front order. The window is passed by
// value, so narrowing it affects this subtree and not the siblings. A hidden node or closed dialog
// ends the walk for everything below it.
void collectVisible(Node& node, Rect window, std::vector<Node*>& found) {
    const auto* dialog = dynamic_cast<MsgBox*>(&node);
    if (!node.isVisible() || (dialog && dialog->bClosed)) return;

    const Rect area = node.worldTransform().bounds({{}, node.size()});
    const bool inWindow = window.intersects(area);
    if (inWindow) found.push_back(&node);
    // A node outside the window is still searched if it does not clip, because its children may
    // lie beyond its own bounds.
    if (node.isClipping() && !inWindow) return;
    if (node.isClipping()) window = overlap(window, area);
    for (Node* child : node.children()) collectVisible(*child, window, found);
}

/// Empty unless the node is a label that can be read.
std::string_view textOf(const Node& node) {
    const auto* label = dynamic_cast<const Label*>(&node);
    return label && label->displayedTint().a > 0 ? label->text() : std::string_view();
}

// Matches from the last part backwards: for "dialog/button" the node itself must be "button", and
// some ancestor, not necessarily the parent, must match "dialog". Class names count only for
// dialogs.
bool hasPath(const Node& node, std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view name = path.substr(slash + 1);
    if (node.name() != name && !(dynamic_cast<const MsgBox*>(&node) && className(node) == name)) return false;
    if (slash == std::string_view::npos) return true;
    for (const Node* above = node.parent(); above; above = above->parent()) {
        // Trying each ancestor in turn matters for longer paths: a near match whose own ancestors
        // do not fit must not end the search.
        if (hasPath(*above, path.substr(0, slash))) return true;
    }
    return false;
}

void writeList(JsonWriter& json, const char* key, const std::vector<std::string>& texts) {
    json.Key(key);
    json.StartArray();
    for (const std::string& text : texts) json.String(text.c_str());
    json.EndArray();
}

void writeBall(JsonWriter& json, const Ball& ball) {
    json.StartObject();
    json.Key("number");
    json.Int(static_cast<int>(ball.number));
    json.Key("x");
    json.Double(ball.position().x);
    json.Key("y");
    json.Double(ball.position().y);
    json.Key("onTable");
    json.Bool(ball.bOnTable);
    json.EndObject();
}

// Adds its keys to the object the caller has already opened.
void writeGame(JsonWriter& json, const GameScene& game) {
    // Until there is an attacking player, the breaking one counts as the shooter. If neither is
    // set, the output says "me".
    const Player* shooter = game.gm->attackPlayer ? game.gm->attackPlayer : game.gm->breakPlayer;
    json.Key("running");
    json.Bool(game.gm->bGameRunning);
    json.Key("shooter");
    json.String(shooter && shooter == game.gm->opponentPlayer ? "opponent" : "me");
    json.Key("ballInHand");
    json.Bool(Global::gs.bBallInHand);
    json.Key("balls");
    json.StartArray();
    for (const Ball* ball : game.table->balls) writeBall(json, *ball);
    json.EndArray();
}

}  // namespace

std::string screenName() {
    const BaseScene* screen = BaseScene::current();
    return screen ? className(*screen) : "";
}

// Reads the screen's own dialog list rather than the node tree, so an open dialog is named even
// where visibleNodes() would leave it out.
std::vector<std::string> dialogNames() {
    std::vector<std::string> names;
    if (const BaseScene* screen = BaseScene::current()) {
        for (const MsgBox* dialog : screen->msgBoxList) {
            if (!dialog->bClosed) names.push_back(className(*dialog));
        }
    }
    return names;
}

GameScene* gameScreen() {
    return dynamic_cast<GameScene*>(BaseScene::current());
}

bool isPastLoading() {
    return BaseScene::current() && !dynamic_cast<LoadingScene*>(BaseScene::current());
}

bool isGameRunning() {
    return gameScreen() && gameScreen()->gm->bGameRunning;
}

bool ballsRun() {
    return gameScreen() && gameScreen()->table->bRunning;
}

bool isPersonsTurn() {
    // This check also guarantees that gameScreen() is not null below.
    if (!isGameRunning()) return false;
    const GameScene& game = *gameScreen();
    const Player* person = game.gm->getHuman();
    return person && game.gm->attackPlayer == person && !person->bAttackFinished && !game.table->bRunning &&
           game.getOpenMsgBoxSize() == 0;
}

std::vector<Node*> visibleNodes() {
    std::vector<Node*> found;
    const Rect screen{{}, director().visibleSize()};
    if (Scene* scene = director().runningScene()) collectVisible(*scene, screen, found);
    // Notices come after the scene, so searches that keep the last match prefer them.
    collectVisible(*director().notices(), screen, found);
    return found;
}

std::vector<std::string> visibleTexts() {
    std::vector<std::string> texts;
    for (const Node* node : visibleNodes()) {
        if (!textOf(*node).empty()) texts.emplace_back(textOf(*node));
    }
    return texts;
}

// Later nodes are further in front, so each match replaces the one before. A match by name wins
// over a label even when the label is in front of it.
Node* findVisible(std::string_view name) {
    Node* named = nullptr;
    Node* labelled = nullptr;
    for (Node* node : visibleNodes()) {
        if (hasPath(*node, name)) named = node;
        if (textOf(*node) == name) labelled = node;
    }
    return named ? named : labelled;
}

// Labels match here on a part of their text, while findVisible() wants all of it.
bool shows(std::string_view text) {
    return screenName() == text || std::ranges::any_of(visibleNodes(), [&](const Node* node) {
               return hasPath(*node, text) || textOf(*node).find(text) != std::string_view::npos;
           });
}

Vec2 centerOf(const Node& node) {
    return node.toWorld(node.size().center());
}

std::string stateJson() {
    constexpr int kDecimals = 3;
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    // Further decimals are cut off, not rounded: 1.23456 is written as 1.234.
    json.SetMaxDecimalPlaces(kDecimals);
    json.StartObject();
    json.Key("screen");
    json.String(screenName().c_str());
    writeList(json, "dialogs", dialogNames());
    writeList(json, "texts", visibleTexts());
    json.Key("coins");
    json.Int(Global::localPlayerInfo.coins.get());
    json.Key("cue");
    json.Int(Global::localPlayerInfo.getCueIdUsing());
    if (const GameScene* game = gameScreen()) writeGame(json, *game);
    json.EndObject();
    return buffer.GetString();
}

}  // namespace drive
