#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

/// Frames that a sprite shows one after another.
class Animation : public Object {
public:
    std::vector<Ptr<SpriteFrame>> frames;
    float secondsPerFrame = 0;
    /// Whether the sprite gets its previous frame back at the end.
    bool restoresFrame = false;

    float duration() const { return secondsPerFrame * static_cast<float>(frames.size()); }
};

/// Plays the animation once on a Sprite. Null gives the empty action.
Action animate(Animation* animation);

/// Animations by name. Main thread only.
class AnimationCache {
public:
    void add(const std::string& name, Animation* animation) { animations_[name] = animation; }
    /// Null when there is none.
    Animation* find(const std::string& name) const;
    void clear() { animations_.clear(); }

private:
    std::unordered_map<std::string, Ptr<Animation>> animations_;
};

/// Never destroyed.
AnimationCache& animations();

}  // namespace engine
