#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

/// Owns the running scene and advances the whole engine tick by tick. It knows nothing of windows: a
/// frame loop, a tool or a test calls `tick` and `render`.
class Director {
public:
    /// The area that the game lays itself out in, in design coordinates; 1280 x 720 at first.
    Size visibleSize() const { return visibleSize_; }
    void setVisibleSize(Size size) { visibleSize_ = size; }

    /// Null until the end of the tick that brought the first scene.
    Scene* runningScene() const { return running_; }
    // Changes of scene take effect at the end of the tick.
    /// Also starts the first scene.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    /// Popping the last scene ends the application.
    void popScene();

    /// Drawn above the running scene and kept through every change of scene, for notices that must stay
    /// on the screen for their whole time. Its nodes take no touches. Made at the first call, and running
    /// from then on, even before the first scene.
    Node* notices();

    /// One step of game time: completions of workers, actions, the scheduler, the change of scene and the
    /// draw hooks. While suspended only the simulated clocks move.
    void tick();
    /// Submits the running scene, and the notices above it.
    void render(Renderer& renderer);
    std::uint64_t tickCount() const { return tickCount_; }
    /// Seconds of game time since the start.
    double gameTime() const;

    /// Stops and restarts game time, as for a trip to the background.
    void suspend() { suspended_ = true; }
    void resume() { suspended_ = false; }

    /// Asks the frame loop to end the application with that exit status.
    void end(int status = 0);
    bool isEnding() const { return ending_; }
    int exitStatus() const { return exitStatus_; }
    /// Leaves and destroys every scene, and drops everything scheduled. For the frame loop's end.
    void shutDown();

    /// Adds perspective about the centre of the screen to a transform that has depth.
    Transform project(const Transform& toWorld) const;

private:
    void switchScene();

    Size visibleSize_{1280, 720};
    std::vector<Ptr<Scene>> stack_;
    Ptr<Scene> running_;
    Ptr<Scene> notices_;
    std::uint64_t tickCount_ = 0;
    bool suspended_ = false;
    bool ending_ = false;
    int exitStatus_ = 0;
};

/// Never destroyed.
Director& director();

}  // namespace engine
