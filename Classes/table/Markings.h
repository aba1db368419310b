#pragma once

// The lines on the cloth, as shares of the table's length.

/// Snooker's baulk line.
inline constexpr float kBaulkShare = 0.2065f;
/// The radius of snooker's D.
inline constexpr float kDShare = 0.08181563f;
/// The pool break is played from the head string or behind it.
inline constexpr float kHeadStringShare = 0.25f;
