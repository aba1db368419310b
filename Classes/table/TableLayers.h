#pragma once

/// The z-orders within a table's ball layer. The picture is open at the pockets, so a sunk ball shows there.
namespace TableLayer {

inline constexpr int kPocket = 0;
inline constexpr int kSunkShadow = 7;
inline constexpr int kSunkBall = 8;
inline constexpr int kSunkHighlight = 9;
inline constexpr int kPicture = 10;
inline constexpr int kShadow = 11;
inline constexpr int kSunkRing = 12;
inline constexpr int kBall = 13;
inline constexpr int kHighlight = 14;
inline constexpr int kCueBall = 15;
inline constexpr int kCueBallHighlight = 16;
inline constexpr int kRing = 17;
inline constexpr int kTips = 19;
inline constexpr int kForbiddenTip = 20;
inline constexpr int kCue = 21;

}  // namespace TableLayer
