#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

#include "engine/render/Material.h"

/// The turn of a drawn ball by these radians: first about z, then about x, then about y.
inline glm::quat turnOf(float aboutY, float aboutX, float aboutZ) {
    return glm::angleAxis(aboutY, glm::vec3(0, 1, 0)) * glm::angleAxis(aboutX, glm::vec3(1, 0, 0)) *
           glm::angleAxis(aboutZ, glm::vec3(0, 0, 1));
}

/// A turn as the "rotate" uniform of the ball programs.
inline engine::Material::Mat4 toUniform(const glm::quat& turn) {
    const glm::mat4 matrix = glm::mat4_cast(turn);
    engine::Material::Mat4 columns;
    std::copy_n(glm::value_ptr(matrix), columns.size(), columns.begin());
    return columns;
}
