/*
 * Advances the game by ticks and keeps a stack of scenes whose top is the one that should run.
 * Changes of scene touch only the stack; `switchScene` later compares its top with `running_` and
 * makes the exchange, so a scene is not torn down inside its own actions or schedules.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TaskPool.h"
#include "engine/scene/ActionRunner.h"

namespace engine {
namespace {

/// The viewer's distance in screen heights, for a field of view of 60 degrees.
constexpr float kEyeDistance = 0.866f;

}  // namespace

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Only the top gives way; scenes beneath it stay.
    if (!stack_.empty()) stack_.pop_back();
    stack_.emplace_back(scene);
}

void Director::pushScene(Scene* scene) {
    if (scene) stack_.emplace_back(scene);
}

void Director::popScene() {
    if (stack_.size() > 1) {
        stack_.pop_back();
    } else {
        // The last scene stays on the stack and keeps running until `shutDown`.
        end();
    }
}

void Director::tick() {
    clock::advance(1.0 / kTicksPerSecond);
    if (suspended_) return;
    ++tickCount_;
    tasks().deliverCompletions();
    actionRunner().tick();
    scheduler().tick();
    // Comes before the draw hooks, so a new scene gets them in the tick in which it enters.
    switchScene();
    if (running_) running_->runDrawHooks();
    if (notices_) notices_->runDrawHooks();
    Object::releaseTickObjects();
}

Node* Director::notices() {
    if (!notices_) {
        notices_ = Scene::create();
        notices_->onEnter();
    }
    return notices_;
}

void Director::render(Renderer& renderer) {
    if (running_) running_->render(renderer, {});
    if (notices_) notices_->render(renderer, {});
}

double Director::gameTime() const {
    return static_cast<double>(tickCount_) / kTicksPerSecond;
}

void Director::end(int status) {
    // The first nonzero status wins: `end(0)`, `end(3)`, `end(5)` leaves 3.
    if (!ending_ || exitStatus_ == 0) exitStatus_ = status;
    ending_ = true;
}

void Director::shutDown() {
    stack_.clear();
    // The empty stack makes this leave the running scene without entering another.
    switchScene();
    if (notices_) notices_->onExit();
    notices_ = nullptr;
    tasks().dropCompletions();
    scheduler().clear();
    actionRunner().tick();
    Object::releaseTickObjects();
}

Transform Director::project(const Transform& toWorld) const {
    if (toWorld.depth == 0) return toWorld;
    const float eye = kEyeDistance * visibleSize_.height;
    // At height 720 the eye is 623.52 away, so a depth of -623.52 halves the size. The lower bound
    // of 1 keeps the divisor positive for anything at or behind the eye.
    const float scale = eye / std::max(eye - toWorld.depth, 1.0f);
    return Transform{{scale, 0}, {0, scale}, visibleSize_.center() * (1 - scale)} * toWorld;
}

void Director::switchScene() {
    const Ptr<Scene> next = stack_.empty() ? nullptr : stack_.back();
    if (next == running_) return;
    // A scene covered by `pushScene` exits too, but the stack still holds it.
    if (running_) running_->onExit();
    // The old scene is destroyed before the new one enters.
    running_ = nullptr;
    Object::releaseTickObjects();
    running_ = next;
    if (running_) running_->onEnter();
}

Director& director() {
    static auto& instance = *new Director;
    return instance;
}

}  // namespace engine
