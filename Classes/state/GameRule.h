#pragma once

/// The rule of a game. It decides the referee and the table's geometry.
enum class GameRule {
    Free = 0,  ///< Endless play, training and the tutorial.
    Ball8 = 1,
    Ball9 = 2,
    Snooker = 3,
    Levels = 4,
    Editor = 5,
};

/// The kind of game that the game scene builds.
enum class GameMode {
    Levels = 0,
    Endless = 1,
    Match = 2,  ///< Against the computer, or online when `Global::bOnlineMode` is set.
    Editor = 3,
    Tutorial = 4,
    Training = 5,
};

/// The stake level of an online room.
enum class OnlineLevel { Low = 1, Middle = 2, High = 3 };

/// The difficulty of the computer opponent; also the index of the snooker statistics.
enum class AILevel { Easy = 0, Medium = 1, Hard = 2 };
