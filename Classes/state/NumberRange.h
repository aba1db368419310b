#pragma once

/// The values that a number from outside the game may take, both ends included, and what stands in for any
/// other. Numbers that pick a picture, a row or a text are held to one where they are read, so that no
/// reply or saved record can make the game ask for something that is not there.
struct NumberRange {
    int first = 0;
    int last = 0;
    int fallback = 0;

    constexpr bool contains(int value) const { return value >= first && value <= last; }
    constexpr int hold(int value) const { return contains(value) ? value : fallback; }
};
