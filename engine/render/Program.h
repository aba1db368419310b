#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

/// Sent, with no payload, once a lost drawing context has been replaced.
inline constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";

/// A GLSL ES 1.00 fragment program behind the standard vertex program. It may declare:
///
///     varying vec2 v_uv;            // from the texture's top left
///     varying vec4 v_color;         // the node's colour and opacity: see Blend
///     uniform sampler2D u_texture;  // premultiplied alpha, as is every texture
///     uniform vec3 u_time;          // t, sin t and cos t of the game time in seconds
///
/// It is compiled when first drawn with. One that does not compile is reported, and the standard
/// program draws in its place.
class Program : public Object {
public:
    Program(std::string name, std::string fragmentSource);
    ~Program() override;

    const std::string& name() const { return name_; }
    /// Drops what was compiled, so that the next use builds it from this source.
    void rebuild(std::string fragmentSource);
    /// The same from its present source.
    void rebuild();

    /// Makes it the current program; false when it cannot be built. Needs a drawing context.
    bool use();
    /// Of the current program; -1 for a uniform that it lacks.
    int uniformLocation(const std::string& name);

private:
    std::string name_;
    std::string source_;
    std::unordered_map<std::string, int> locations_;
    unsigned handle_ = 0;
    int contextId_ = 0;
};

/// Programs by name. Main thread only.
class ProgramCache {
public:
    /// Replaces any program of that name.
    Program* add(const std::string& name, std::string fragmentSource);
    /// Null when there is none.
    Program* find(const std::string& name) const;

    /// Texture times colour.
    Program* standard();
    /// The same in shades of grey.
    Program* gray();
    /// The colour alone.
    Program* flat();

private:
    Program* builtIn(const std::string& name, const char* source);

    std::unordered_map<std::string, Ptr<Program>> programs_;
};

/// Never destroyed.
ProgramCache& programs();

}  // namespace engine
