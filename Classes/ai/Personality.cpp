/*
 * Holds one row of constant character figures per skill number and hands out the row that fits the
 * current online opponent. The rows are never copied or changed: callers get a reference into
 * static storage, which stays valid for the whole run. Nothing is cached either, so a new opponent
 * takes effect at the next call.
 */
#include "Classes/ai/Personality.h"

#include <algorithm>
#include <array>

#include "Classes/state/Global.h"

namespace {

// clang-format off
constexpr std::array<Personality, EncryptedPlayerInfo::kPersonalityCount> _property{{
    // force   force                    aim
    // bias    noise   haste   spread   precision  spin    flee    rematch  randomness  weights
    {0.5f,    0.2f,    0.0f,   0.2f,    0.4f,      0.05f,  0.05f,  0.7f,    0.2f,       {80, 40, 50, 30, 3}},
    {0.4f,    0.1f,    0.0f,   0.1f,    0.5f,      0.1f,   0.0f,   0.8f,    0.05f,      {80, 40, 50, 30, 1}},
    {0.9f,    0.1f,    0.6f,   0.2f,    0.3f,      0.05f,  0.05f,  0.7f,    0.05f,      {60, 40, 50, 50, 3}},
    {0.5f,    0.7f,   -0.3f,   0.5f,    0.0f,      0.0f,   0.08f,  0.5f,    0.3f,       {80, 45, 55, 20, 2}},
    {0.5f,    0.5f,   -0.1f,   0.3f,    0.1f,      0.1f,   0.05f,  0.6f,    0.25f,      {80, 45, 55, 20, 5}},
    {0.4f,    0.05f,   0.0f,   0.05f,   0.8f,      0.5f,   0.0f,   0.6f,    0.05f,      {70, 30, 40, 50, 3}},
    {0.8f,    0.05f,   0.5f,   0.05f,   0.75f,     0.4f,   0.0f,   0.6f,    0.05f,      {50, 40, 30, 70, 5}},
    {0.5f,    0.4f,    0.1f,   0.3f,    0.5f,      0.8f,   0.08f,  0.5f,    0.3f,       {50, 40, 50, 50, 10}},
}};
// clang-format on

}  // namespace

// The skill number is clamped to the table instead of being rejected: -1 reads the first row, and
// a number past the end reads the last.
const Personality& Personality::ofOpponent() {
    const int row = Global::opponentInfo.aiSkill.get();
    return _property[std::clamp(row, 0, EncryptedPlayerInfo::kPersonalityCount - 1)];
}
