#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/Program.h"
#include "engine/render/Texture.h"

namespace engine {

/// A program with values for its uniforms. Sprites that share one are drawn together.
class Material : public Object {
public:
    using Vec3 = std::array<float, 3>;
    /// Column by column.
    using Mat4 = std::array<float, 16>;
    /// float, vec2, vec3, vec4, mat4 and sampler2D.
    using Value = std::variant<float, Vec2, Vec3, ColorF, Mat4, Ptr<Texture>>;

    explicit Material(Program* program) : program_(program) {}

    Program* program() const { return program_; }
    /// A name that the program lacks is ignored.
    void set(std::string_view name, Value value);
    /// Null for a uniform that was never set.
    const Value* find(std::string_view name) const;

    /// Makes the program current with these values; false when it cannot be built. For the renderer.
    bool apply();

private:
    Ptr<Program> program_;
    std::vector<std::pair<std::string, Value>> uniforms_;
};

}  // namespace engine
