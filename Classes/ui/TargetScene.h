#pragma once

/// The screen that a switch leads to. The two games share a screen and differ in the sheets they load.
enum class TargetScene { MainMenu = 0, LevelSelect = 1, Game = 2, OnlineGame = 3 };
