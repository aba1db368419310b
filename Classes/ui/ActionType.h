/*
 * Pairs a way of entering with a way of leaving and names the pairs as constants.
 */
#pragma once

/// How a MyWidget enters and how it leaves.
struct ActionType {
    enum Type {
        TYPE_NONE = 0,
        TYPE_TOP = 1,
        TYPE_RIGHT = 2,
        TYPE_BOTTOM = 3,
        TYPE_LEFT = 4,
        TYPE_NEAREST = 5,  ///< Over the screen edge nearest to the destination.
        TYPE_FADE = 6,
    };

    Type inType = TYPE_NONE;
    Type outType = TYPE_NONE;

    // Both halves must match, so RIGHT_IN_LEFT_OUT differs from RIGHT_IN_RIGHT_OUT.
    constexpr bool operator==(const ActionType&) const = default;

    // Only declared here, because a struct is incomplete inside its own definition and cannot yet
    // hold a constexpr value of itself.
    static const ActionType NONE;
    static const ActionType TOP_IN_TOP_OUT;
    static const ActionType RIGHT_IN_RIGHT_OUT;
    static const ActionType BOTTOM_IN_BOTTOM_OUT;
    static const ActionType LEFT_IN_LEFT_OUT;
    static const ActionType NEAREST_IN_NEAREST_OUT;
    static const ActionType FADE_IN_FADE_OUT;
    static const ActionType RIGHT_IN_LEFT_OUT;
    static const ActionType LEFT_IN_RIGHT_OUT;
};

// The type is complete from here on, so its constants can get their values. Being inline, they can
// be defined in a header that many sources include.
inline constexpr ActionType ActionType::NONE{TYPE_NONE, TYPE_NONE};
inline constexpr ActionType ActionType::TOP_IN_TOP_OUT{TYPE_TOP, TYPE_TOP};
inline constexpr ActionType ActionType::RIGHT_IN_RIGHT_OUT{TYPE_RIGHT, TYPE_RIGHT};
inline constexpr ActionType ActionType::BOTTOM_IN_BOTTOM_OUT{TYPE_BOTTOM, TYPE_BOTTOM};
inline constexpr ActionType ActionType::LEFT_IN_LEFT_OUT{TYPE_LEFT, TYPE_LEFT};
inline constexpr ActionType ActionType::NEAREST_IN_NEAREST_OUT{TYPE_NEAREST, TYPE_NEAREST};
inline constexpr ActionType ActionType::FADE_IN_FADE_OUT{TYPE_FADE, TYPE_FADE};
// The mixed pairs cross the screen, leaving by the side opposite to the entry.
inline constexpr ActionType ActionType::RIGHT_IN_LEFT_OUT{TYPE_RIGHT, TYPE_LEFT};
inline constexpr ActionType ActionType::LEFT_IN_RIGHT_OUT{TYPE_LEFT, TYPE_RIGHT};
