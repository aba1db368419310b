#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {
class Program;
class Sprite;
}  // namespace engine

/// The game's fragment programs (see shaders/), and the functions that put them on sprites. After the
/// renderer is re-created it rebuilds them and emits "RESET_PROGRAM". Opacities are 0 to 1.
class ShaderUtils {
public:
    struct ProgramInfo {
        std::string programName;
        const char* fragmentSource = nullptr;
        bool bLoaded = false;
    };

    static std::vector<ProgramInfo> programInfos;

    static void loadAllProgram();
    /// Builds the program on first use. Null for a name that is not in the table.
    static engine::Program* getProgramByName(std::string_view name);
    static void bindRecreateEvent();

    static void setShaderBallThumb(engine::Sprite* sprite);
    static void setShaderCircle(engine::Sprite* sprite);
    static void setShaderDefault(engine::Sprite* sprite);
    /// Slides a light over the sprite; `speed` is in tenths of its texture a second, y up.
    static void setShaderLight(engine::Sprite* sprite, const std::string& lightTexture, float opacity,
                               engine::Vec2 speed, engine::ColorF colour);
    /// Turns a light round the centre of the sprite, which is a mask.
    static void setShaderRimLight(engine::Sprite* sprite, const std::string& lightTexture, float opacity,
                                  engine::ColorF colour);
    /// Sweeps a light sideways over the sprite, which is a mask.
    static void setShaderFluxay(engine::Sprite* sprite, const std::string& lightTexture, float opacity,
                                engine::ColorF colour);
};
