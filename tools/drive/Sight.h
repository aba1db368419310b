#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}
class GameScene;

// What a player would see of the running game.
namespace drive {

/// The class of the running screen; empty before the first.
std::string screenName();
/// The classes of the open dialogs.
std::vector<std::string> dialogNames();
/// The running screen if it is a game, else null.
GameScene* gameScreen();
bool isPastLoading();
bool isGameRunning();
bool ballsRun();
/// The balls rest, no dialog is open, and the person has yet to shoot.
bool isPersonsTurn();

/// From back to front, without what is hidden, off the screen, clipped away or part of a closed dialog.
std::vector<engine::Node*> visibleNodes();
std::vector<std::string> visibleTexts();
/// The foremost visible node of that name or, failing that, label with exactly that text; or null.
/// "dialog/button" asks for one somewhere below a node of that name or class.
engine::Node* findVisible(std::string_view name);
/// Whether a visible label contains the text, or the screen, a dialog or a visible node has it as its name.
bool shows(std::string_view text);
/// In design coordinates.
engine::Vec2 centerOf(const engine::Node& node);

/// One line of JSON.
std::string stateJson();

}  // namespace drive
