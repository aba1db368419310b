/*
 * Keeps uniform values by name and sends them to the program when the material is applied. The
 * values stay in the order in which they were first set, and textures take their units in that
 * order. `apply` makes the program current first, because the `glUniform` calls act on the current
 * program, and then lets `UniformSender` choose the call by the type held.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

/// Sends one value to the current program. Unit 0 is left to the sprite's own texture.
struct UniformSender {
    GLint location = -1;
    GLint nextUnit = 1;

    void operator()(float value) const { glUniform1f(location, value); }
    void operator()(Vec2 value) const { glUniform2f(location, value.x, value.y); }
    void operator()(const Material::Vec3& value) const { glUniform3fv(location, 1, value.data()); }
    void operator()(ColorF value) const { glUniform4f(location, value.r, value.g, value.b, value.a); }
    void operator()(const Material::Mat4& value) const {
        glUniformMatrix4fv(location, 1, GL_FALSE, value.data());
    }

    // Textures take units 1, 2 and so on. A null one unbinds its unit, so that nothing left from
    // an earlier draw is sampled. Unit 0 is made active again for the binds that follow.
    void operator()(const Ptr<Texture>& texture) {
        glActiveTexture(GL_TEXTURE0 + nextUnit);
        if (texture) {
            texture->bind();
        } else {
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(location, nextUnit++);
    }
};

}  // namespace

void Material::set(std::string_view name, Value value) {
    const auto found = std::ranges::find(uniforms_, name, &std::pair<std::string, Value>::first);
    if (found != uniforms_.end()) {
        // The new value may be of another type than the old.
        found->second = std::move(value);
    } else {
        uniforms_.emplace_back(name, std::move(value));
    }
}

const Material::Value* Material::find(std::string_view name) const {
    const auto found = std::ranges::find(uniforms_, name, &std::pair<std::string, Value>::first);
    return found != uniforms_.end() ? &found->second : nullptr;
}

bool Material::apply() {
    if (!program_ || !program_->use()) return false;
    UniformSender sender;
    for (const auto& [name, value] : uniforms_) {
        sender.location = program_->uniformLocation(name);
        // An absent uniform is skipped before the visit, so its texture uses up no unit. The
        // sender is passed by reference, which carries `nextUnit` from one texture to the next.
        if (sender.location >= 0) std::visit(sender, value);
    }
    return true;
}

}  // namespace engine
