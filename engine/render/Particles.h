#pragma once

#include <string>
#include <vector>

#include "engine/render/ParticleSettings.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// Emits particles from its origin while it is in the running scene. It has a random source of its own,
/// so decoration never changes the course of a game.
class Particles : public Node {
public:
    Particles();
    static Particles* create(ParticleSettings settings);
    /// Never null: a missing or malformed file is reported and emits nothing.
    static Particles* create(const std::string& path);

    /// Starts anew with these settings.
    void setSettings(ParticleSettings settings);
    /// Changes apply to the particles emitted from then on; the texture changes only by `setSettings`.
    ParticleSettings& settings() { return settings_; }
    /// Whether the node removes itself once it has stopped and its last particle has died.
    void setRemovedWhenFinished(bool removed) { removedWhenFinished_ = removed; }

    void restart();
    /// Lets the living particles run out.
    void stop() { emitting_ = false; }
    int liveCount() const { return static_cast<int>(particles_.size()); }

    void onEnter() override;
    void update(float seconds) override;

protected:
    void draw(Renderer& renderer, const Transform& toScreen) override;

private:
    struct Particle {
        Vec2 birthplace;  ///< Of the emitter, on the screen.
        Vec2 offset;
        Vec2 velocity;
        float radialAcceleration;
        float tangentialAcceleration;
        float age;
        float life;
        float startSize, endSize;
        float startSpin, endSpin;
        ColorF startColor, endColor;
    };

    void emit(float seconds);
    Particle newParticle(Vec2 birthplace);
    float pick(Varied<float> value);
    ColorF pick(const Varied<ColorF>& value);

    ParticleSettings settings_;
    Ptr<Texture> texture_;
    std::vector<Particle> particles_;
    std::uint32_t randomState_;
    float elapsed_ = 0;
    float owed_ = 0;
    bool emitting_ = false;
    bool removedWhenFinished_ = false;
};

}  // namespace engine
