/*
 * Emits, moves and draws the particles of one node. Each update moves the living, drops the dead,
 * emits into the places that are free and last of all may remove the node. Changing the settings
 * through `setSettings` also chooses the texture and restarts the system. Every random value comes
 * from `randomState_`, so the order of the picks is part of what makes a run repeatable.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// White with premultiplied alpha, hence four equal channels. The level falls off as (1 - d²)² with
// d the share of the radius: half way out it is 0.5625² * 255, about 80, and it reaches 0 at the
// rim. Measuring from pixel centres keeps the dot symmetric.
Image softDotImage() {
    constexpr int kSide = 32;
    constexpr float kRadius = kSide / 2.0f;
    Image image = Image::filled(kSide, kSide, colors::kClear);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float distance = Vec2(x + 0.5f, y + 0.5f).distanceTo({kRadius, kRadius}) / kRadius;
            const float inside = std::max(0.0f, 1 - distance * distance);
            const auto level = static_cast<std::uint8_t>(255 * inside * inside);
            image.pixels[y * kSide + x] = {level, level, level, level};
        }
    }
    return image;
}

Texture* softDot() {
    // The pointer on the heap is never freed, so the texture is not destroyed while the process
    // exits.
    static const auto* texture = new Ptr<Texture>(make<Texture>(softDotImage()));
    return *texture;
}

/// Each system gets another, and the same one in every run.
std::uint32_t nextSeed() {
    constexpr std::uint32_t kGoldenRatio = 0x9E3779B9;
    static std::uint32_t count = 0;
    // The multiplier is odd, so different counts give different seeds, and none is 0 until the
    // count wraps. A seed of 0 would keep the generator in `pick` at 0 for good.
    return ++count * kGoldenRatio;
}

// Expects channels and `share` from 0 to 1, since the cast neither clamps nor rounds: 0.5 gives
// 127.
Color mix(ColorF from, ColorF to, float share) {
    const auto channel = [&](float a, float b) {
        return static_cast<std::uint8_t>(255 * (a + (b - a) * share));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace

Particles::Particles() : randomState_(nextSeed()) {}

Particles* Particles::create(ParticleSettings settings) {
    auto* particles = make<Particles>();
    particles->setSettings(std::move(settings));
    return particles;
}

Particles* Particles::create(const std::string& path) {
    // A failed load gives a count of 0, which leaves no place for any particle.
    return create(ParticleSettings::load(path).value_or(ParticleSettings::none()));
}

void Particles::setSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    texture_ = settings_.texture.empty() ? softDot() : textures().load(settings_.texture);
    restart();
}

// Emission is off in a new object, and this is what turns it on.
void Particles::restart() {
    particles_.clear();
    elapsed_ = 0;
    owed_ = 0;
    emitting_ = true;
}

void Particles::onEnter() {
    Node::onEnter();
    startUpdates();
}

void Particles::update(float seconds) {
    for (Particle& particle : particles_) {
        const Vec2 outward = particle.offset.normalized();
        const Vec2 acceleration = settings_.gravity + outward * particle.radialAcceleration +
                                  outward.perpendicular() * particle.tangentialAcceleration;
        // Velocity changes before the offset, which then uses the new one: at speed 50 with
        // acceleration -100, a step of 0.1 seconds gives speed 40 and a move of 4.
        particle.velocity += acceleration * seconds;
        particle.offset += particle.velocity * seconds;
        particle.age += seconds;
    }
    // Written as a negation so that a life of NaN removes the particle too. This comes before
    // `emit`, which can then fill the places in the same update.
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.age < particle.life); });
    if (emitting_) emit(seconds);
    // This stays last, since leaving the parent may release the node and its members with it.
    if (removedWhenFinished_ && !emitting_ && particles_.empty()) removeFromParent();
}

void Particles::emit(float seconds) {
    const auto count = static_cast<float>(settings_.count);
    // A rate of 0 spreads `count` over the mean life: 50 over 2 seconds make 25 a second. Dividing
    // by no less than the step means that one update never owes more than `count`, even with a
    // life of 0.
    const float rate = settings_.rate > 0 ? settings_.rate : count / std::max(settings_.life.base, seconds);
    // Fractions carry over: at 50 a second and 60 updates a second, 0.83 is owed after the first
    // update and nothing appears; after the second it is 1.67, so one appears and 0.67 remains.
    // The cap stops a full system from saving up a burst.
    owed_ = std::min(owed_ + rate * seconds, count - static_cast<float>(liveCount()));
    const Vec2 birthplace = toWorld({});
    for (; owed_ >= 1; --owed_) particles_.push_back(newParticle(birthplace));

    elapsed_ += seconds;
    // Tested after emitting, so the update that passes the duration still emits. A negative
    // duration never ends.
    if (settings_.duration >= 0 && elapsed_ > settings_.duration) emitting_ = false;
}

Particles::Particle Particles::newParticle(Vec2 birthplace) {
    // Picked once and used for both radius and speed, so that a particle flies on in the direction
    // in which it was set out.
    const Vec2 direction = Vec2::fromAngle(toRadians(pick(settings_.angle)));
    Particle particle{.birthplace = birthplace};
    particle.offset.x = pick(Varied<float>{0, settings_.spread.x});
    particle.offset.y = pick(Varied<float>{0, settings_.spread.y});
    particle.offset += direction * pick(settings_.radius);
    particle.velocity = direction * pick(settings_.speed);
    particle.radialAcceleration = pick(settings_.radialAcceleration);
    particle.tangentialAcceleration = pick(settings_.tangentialAcceleration);
    particle.life = pick(settings_.life);
    particle.startSize = std::max(0.0f, pick(settings_.startSize));
    // An exact match with the marker copies the picked start size, and the variance of the end
    // size is then ignored.
    const bool keepsSize = settings_.endSize.base == ParticleSettings::kSameAsStart;
    particle.endSize = keepsSize ? particle.startSize : std::max(0.0f, pick(settings_.endSize));
    particle.startSpin = pick(settings_.startSpin);
    particle.endSpin = pick(settings_.endSpin);
    particle.startColor = pick(settings_.startColor);
    particle.endColor = pick(settings_.endColor);
    return particle;
}

// One xorshift step, then the state read as a signed number and scaled to -1 to 1. With base 40
// and variance 20, a draw of 0.5 gives 50.
float Particles::pick(Varied<float> value) {
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    const float signedUnit = static_cast<float>(static_cast<std::int32_t>(randomState_)) * 0x1p-31f;
    return value.base + value.variance * signedUnit;
}

ColorF Particles::pick(const Varied<ColorF>& value) {
    const auto channel = [&](float ColorF::*member) {
        const float picked = pick(Varied<float>{value.base.*member, value.variance.*member});
        // Variance can push a channel out of 0 to 1, which `mix` could not convert. A NaN fails
        // the comparison and becomes 0.
        return picked > 0 ? std::min(picked, 1.0f) : 0;
    };
    return {channel(&ColorF::r), channel(&ColorF::g), channel(&ColorF::b), channel(&ColorF::a)};
}

void Particles::draw(Renderer& renderer, const Transform& toScreen) {
    if (!texture_) return;
    const Brush brush{texture_, nullptr, settings_.additive ? Blend::Additive : Blend::Normal};
    const Color tint = displayedTint();
    for (const Particle& particle : particles_) {
        // Living particles have an age below their life, so the share stays under 1. One born with
        // no life is drawn at its end state until the next update removes it.
        const float share = particle.life > 0 ? particle.age / particle.life : 1;
        const float side = std::lerp(particle.startSize, particle.endSize, share);
        const Vec2 across =
            Vec2::fromAngle(-toRadians(std::lerp(particle.startSpin, particle.endSpin, share)));
        Transform placed =
            toScreen * Transform{across * side, across.perpendicular() * side, particle.offset};
        // Puts the birthplace where the emitter's present origin was: born at x 100 with the
        // emitter now at 300, the particle shifts by -200. The emitter's present turn and scale
        // still act on the offset.
        if (settings_.free) placed.origin += particle.birthplace - toScreen.origin;
        renderer.drawRect(brush, placed, {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1},
                          modulated(mix(particle.startColor, particle.endColor, share), tint));
    }
}

}  // namespace engine
