#pragma once

/// The glows of a button, as bits for `MyBtn::setUiEffect`.
namespace Glow {
inline constexpr unsigned kNone = 0;
inline constexpr unsigned kStar = 1;
inline constexpr unsigned kFlow = 2;
inline constexpr unsigned kFlare = 4;
inline constexpr unsigned kEdgeLight = 8;
}  // namespace Glow

/// How a dialog's button looks and answers: `{.localImage = "kelto_mb_yes", .glow = Glow::kFlow}`.
struct ButtonOptions {
    /// The base name of a picture that carries words, for the current language's variant.
    const char* localImage = nullptr;
    unsigned glow = Glow::kNone;
    /// Whether a click sends out a swelling, fading copy of the button.
    bool ghost = true;
    /// Whether the click function runs at the tap instead of after the ghost.
    bool atOnce = false;
};
