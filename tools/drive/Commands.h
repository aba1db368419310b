#pragma once

#include <span>
#include <string_view>

namespace drive {

class Driver;
class Words;

/// One command of the driver's scripts.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view effect;
    void (*run)(Driver& driver, Words& arguments);
};

std::span<const Command> commands();
/// Throws Failure for an unknown name.
const Command& findCommand(std::string_view name);

// The longer ones, in GameCommands.cpp and Monkey.cpp.
void startGame(Driver& driver, Words& arguments);
void awaitTurn(Driver& driver, Words& arguments);
void placeBall(Driver& driver, Words& arguments);
void removeBalls(Driver& driver, Words& arguments);
void shoot(Driver& driver, Words& arguments);
void autoplay(Driver& driver, Words& arguments);
void stageOpponent(Driver& driver, Words& arguments);
void monkey(Driver& driver, Words& arguments);

/// Starts the shot that the computer would play in the person's place. It has to be the person's turn.
void playBestShot();

}  // namespace drive
