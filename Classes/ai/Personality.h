#pragma once

/// The character of an online opponent. Chances and shares run from 0 to 1.
struct Personality {
    /// What each aspect of a shot is worth to it, in points of the shot's value.
    struct Weights {
        float shortness = 0;
        float cornerPosition = 0;
        float middlePocketAngle = 0;
        float fullness = 0;
        float ballBonus = 0;
    };

    /// The one that `Global::opponentInfo` names now.
    static const Personality& ofOpponent();

    float forceBias = 0;
    float forceNoise = 0;
    float haste = 0;  ///< Negative for a slow player.
    float paceSpread = 0;
    float aimPrecision = 0;
    float spinChance = 0;
    float fleeRatio = 0;
    float rematchChance = 0;
    float randomness = 0;
    Weights weights;
};
