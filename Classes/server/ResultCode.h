#pragma once

/// The first argument of every server callback. Plain ints rather than an enum: a remote server may
/// answer with codes of its own, and the screens show them as numbers.
namespace ResultCode {

inline constexpr int kSuccess = 0;
inline constexpr int kLoginExpired = 1000;

// Matches and rematches
inline constexpr int kPlayerShortOfCoins = 999;
inline constexpr int kOpponentShortOfCoins = 998;

// The shop
inline constexpr int kNoSuchUser = 999;
inline constexpr int kNoSuchCue = 998;
inline constexpr int kCueAlreadyOwned = 997;
inline constexpr int kCueTooDear = 996;

// Messages and rewards
inline constexpr int kNoMessage = 999;
inline constexpr int kSpinTooDear = 998;
inline constexpr int kWrongVideoKey = -998;

/// No such room, player or match, or a reward key that is wrong or spent.
inline constexpr int kNotFound = -1;
/// The envelope of the reply is not JSON.
inline constexpr int kBadEnvelope = -2;
inline constexpr int kNoResponse = -3;
inline constexpr int kBadSignature = -4;
/// Handling the reply threw an exception.
inline constexpr int kException = -5;
/// The deciphered reply, or a built-in record, cannot be read.
inline constexpr int kUnreadable = -6;

}  // namespace ResultCode
