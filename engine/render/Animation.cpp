/*
 * Turns an Animation into an action that picks a sprite's frame from the share of time gone by,
 * and keeps animations by name.
 */
#include "engine/render/Animation.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"

namespace engine {

Action animate(Animation* animation) {
    // The frames are checked only here, so the list must not be emptied while the action is in
    // use.
    if (!animation || animation->frames.empty()) return {};
    return act::custom(animation->duration(), [animation = Ptr(animation)](Node& node) -> act::Progress {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite) return [](float) {};
        return [animation, sprite, previous = Ptr(sprite->frame())](float share) {
            const int count = static_cast<int>(animation->frames.size());
            // With 4 frames, a share of 0.5 gives index 2; a share of 1 would give 4, which the
            // clamp brings back to 3.
            const int index = std::clamp(static_cast<int>(share * static_cast<float>(count)), 0, count - 1);
            SpriteFrame* frame = share >= 1 && animation->restoresFrame ? previous : animation->frames[index];
            if (frame != sprite->frame()) sprite->setFrame(frame);
        };
    });
}

Animation* AnimationCache::find(const std::string& name) const {
    const auto found = animations_.find(name);
    return found != animations_.end() ? found->second.get() : nullptr;
}

AnimationCache& animations() {
    static auto* cache = new AnimationCache;
    return *cache;
}

}  // namespace engine
