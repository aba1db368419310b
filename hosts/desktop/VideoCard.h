#pragma once

#include <functional>

#include "engine/input/Listener.h"
#include "engine/scene/Node.h"

namespace engine {
class ProgressSprite;
class Text;
}  // namespace engine

/// Stands in for a rewarded video: it covers the game, says that there is none, and counts down.
///
/// It takes all input meanwhile, and follows the game from screen to screen.
class VideoCard : public engine::Node, private engine::TextInput {
public:
    static constexpr int kSeconds = 3;
    using OnEnd = std::function<void(bool watched)>;

    /// `onEnd` runs exactly once: with true after the count-down, with false when Escape cut it short.
    static VideoCard* play(OnEnd onEnd);

    ~VideoCard() override;
    bool init() override;
    bool isPlaying() const { return static_cast<bool>(onEnd_); }

private:
    void advance(float seconds);
    void finish(bool watched);
    void releaseKeyboard();

    // The keyboard's focus is what keeps keys from the game.
    void insertText(std::string_view) override {}
    bool handleKey(engine::Key key) override;
    void onFocusLost() override {}

    OnEnd onEnd_;
    float secondsLeft_ = kSeconds;
    engine::Text* count_ = nullptr;
    engine::ProgressSprite* ring_ = nullptr;
};
