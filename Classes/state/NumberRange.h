#pragma once

#include <climits>

/// The values that a number from outside the game may take, both ends included, and what stands in for any
/// other. Numbers that pick a picture, a row or a text are held to one where they are read, so that no
/// reply or saved record can make the game ask for something that is not there. Amounts are clamped to
/// theirs instead, so that a vast one means the most that there may be.
struct NumberRange {
    int first = 0;
    int last = 0;
    int fallback = 0;

    constexpr bool contains(int value) const { return value >= first && value <= last; }
    constexpr int hold(int value) const { return contains(value) ? value : fallback; }
    constexpr int clamp(int value) const { return value < first ? first : value > last ? last : value; }
};

/// Coins, prices, stakes, games, waits and other counts: none is below 0.
inline constexpr NumberRange kCounts{.first = 0, .last = INT_MAX};
/// Shares of a whole.
inline constexpr NumberRange kPercents{.first = 0, .last = 100};
