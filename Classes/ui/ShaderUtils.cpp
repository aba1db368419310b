/*
 * Keeps a table of fragment programs, builds them by name and puts them on sprites with the
 * uniforms they need. The shared program cache is asked first, and the table only when that has
 * nothing. The light setters wrap their work in a function that runs at once and again at each
 * reset event, so that the sprite gets its program, texture and uniforms anew. rebuildPrograms
 * sends that event, and it is hooked up by bindRecreateEvent, which loadAllProgram calls.
 */
#include "Classes/ui/ShaderUtils.h"

#include <algorithm>

#include "Classes/state/GameEvents.h"
#include "engine/core/Clock.h"
#include "engine/input/EventHub.h"
#include "engine/render/Material.h"
#include "engine/render/Program.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

using namespace engine;

// The name is the key both here and in the program cache; each include supplies the source that
// follows it.
std::vector<ShaderUtils::ProgramInfo> ShaderUtils::programInfos = {
    {
        "ball",
#include "Classes/ui/shaders/ball.frag.inc"
    },
    {
        "ball_thumb",
#include "Classes/ui/shaders/ball_thumb.frag.inc"
    },
    {
        "blur",
#include "Classes/ui/shaders/blur.frag.inc"
    },
    {
        "blur_plus",
#include "Classes/ui/shaders/blur_plus.frag.inc"
    },
    {
        "circle",
#include "Classes/ui/shaders/circle.frag.inc"
    },
    {
        "uv_anim1",
#include "Classes/ui/shaders/uv_anim1.frag.inc"
    },
    {
        "uv_anim2",
#include "Classes/ui/shaders/uv_anim2.frag.inc"
    },
    {
        "uv_anim3",
#include "Classes/ui/shaders/uv_anim3.frag.inc"
    },
};

namespace {

constexpr Material::Mat4 kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kSpeedUnitsPerTexture = 10;

Program* build(ShaderUtils::ProgramInfo& info) {
    Program* program = programs().add(info.programName, info.fragmentSource);
    info.bLoaded = program != nullptr;
    return program;
}

void rebuildPrograms() {
    for (const auto& info : ShaderUtils::programInfos) {
        // A program that was never built is skipped; getProgramByName builds it when it is asked
        // for.
        if (Program* program = programs().find(info.programName)) program->rebuild(info.fragmentSource);
    }
    // Sent after the loop, so that listeners put rebuilt programs on their sprites.
    events().emit(GameEvents::kResetProgram);
    programs().gray()->rebuild();
}

/// Gives the sprite a program that cuts a disc out of it.
Material* setDiscProgram(Sprite* sprite, std::string_view name) {
    Material* material = sprite->setProgram(ShaderUtils::getProgramByName(name));
    // Half the width as drawn: 80 wide at scale 0.5 gives 20. It is read once, so a later change
    // of size or scale needs another call.
    material->set("radius", sprite->size().width * sprite->scaleX() / 2);
    sprite->setBlend(Blend::Straight);
    return material;
}

Material* setLightProgram(Sprite* sprite, std::string_view name, Texture* light, float opacity,
                          ColorF colour) {
    Material* material = sprite->setProgram(ShaderUtils::getProgramByName(name));
    material->set("u_lightTexture", Ptr<Texture>(light));
    material->set("u_lightColor", colour);
    // The cast drops the fraction, so 0.5 becomes 127.
    sprite->setOpacity(static_cast<std::uint8_t>(opacity * 255));
    return material;
}

void applyNowAndAfterReset(Sprite* sprite, const Callback& apply) {
    apply();
    events().listen(sprite, GameEvents::kResetProgram, apply);
}

void setMaskLight(Sprite* sprite, const char* name, const std::string& lightTexture, float opacity,
                  ColorF colour) {
    // The lambda keeps the texture's name, not the texture, so a reset looks it up again.
    applyNowAndAfterReset(
        sprite, [=] { setLightProgram(sprite, name, textures().load(lightTexture), opacity, colour); });
}

/// How far a light of that velocity travels before it starts again.
Vec2 wrapVector(Vec2 velocity) {
    const float lesser = std::abs(velocity.x) < std::abs(velocity.y) ? velocity.x : velocity.y;
    // For a velocity along one axis the lesser part is 0: the guard avoids a division by zero, and
    // the result is one texture length in that direction.
    const float stretch = lesser == 0 ? 1 : std::ceil(std::abs(lesser)) / std::abs(lesser);
    return velocity.normalized() * stretch;
}

void startMovingLight(Sprite* sprite, const std::string& lightTexture, float opacity, Vec2 speed,
                      ColorF colour) {
    Texture* light = textures().load(lightTexture);
    if (light) {
        light->setFilter(Texture::Filter::Linear);
        // The offset moves the light past the picture's edge, so the texture has to repeat.
        light->setRepeating(true);
    }
    const Ptr<Material> material = setLightProgram(sprite, "uv_anim1", light, opacity, colour);
    material->set("u_rotated", 0.0f);  // Our sheets never turn a frame.
    material->set("u_offset", Vec2{});

    // The sign turns y up into the downward y of the texture; a speed of (2, 5) becomes (0.2,
    // -0.5) textures a second.
    const Vec2 velocity = Vec2(speed.x, -speed.y) / kSpeedUnitsPerTexture;
    const Vec2 wrap = wrapVector(velocity);
    sprite->schedule("uv_animation", {}, [=, offset = Vec2{}](float) mutable {
        offset += velocity * kTickSeconds;
        // Taking off the wrap, instead of going back to zero, keeps the overshoot and so an even
        // motion: with a wrap of (1, 0), an offset of 1.002 becomes 0.002.
        if (offset.lengthSquared() > wrap.lengthSquared()) offset -= wrap;
        material->set("u_offset", offset);
    });
}

}  // namespace

void ShaderUtils::loadAllProgram() {
    for (ProgramInfo& info : programInfos) build(info);
    bindRecreateEvent();
}

Program* ShaderUtils::getProgramByName(std::string_view name) {
    if (Program* cached = programs().find(std::string(name))) return cached;
    const auto info = std::ranges::find(programInfos, name, &ProgramInfo::programName);
    return info == programInfos.end() ? nullptr : build(*info);
}

void ShaderUtils::bindRecreateEvent() {
    events().listenGlobally(kRendererRecreatedEvent, Callback(rebuildPrograms));
}

void ShaderUtils::setShaderBallThumb(Sprite* sprite) {
    setDiscProgram(sprite, "ball_thumb")->set("rotate", kIdentity);
}

void ShaderUtils::setShaderCircle(Sprite* sprite) {
    const Rect uv = sprite->uvRect();
    // u_frame carries the sprite's rectangle in its texture, packed as x, y, width and height.
    setDiscProgram(sprite, "circle")->set("u_frame", ColorF{uv.x, uv.y, uv.width, uv.height});
}

void ShaderUtils::setShaderDefault(Sprite* sprite) {
    sprite->setProgram(nullptr);
    // Undoes the blend that setDiscProgram set; an additive sprite keeps its own.
    if (sprite->blend() == Blend::Straight) sprite->setBlend(Blend::Normal);
}

void ShaderUtils::setShaderLight(Sprite* sprite, const std::string& lightTexture, float opacity, Vec2 speed,
                                 ColorF colour) {
    applyNowAndAfterReset(sprite, [=] { startMovingLight(sprite, lightTexture, opacity, speed, colour); });
}

void ShaderUtils::setShaderRimLight(Sprite* sprite, const std::string& lightTexture, float opacity,
                                    ColorF colour) {
    setMaskLight(sprite, "uv_anim2", lightTexture, opacity, colour);
}

void ShaderUtils::setShaderFluxay(Sprite* sprite, const std::string& lightTexture, float opacity,
                                  ColorF colour) {
    setMaskLight(sprite, "uv_anim3", lightTexture, opacity, colour);
}
