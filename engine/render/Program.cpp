/*
 * Builds GL programs when they are first used and keeps them by name. `use` compares the stored
 * context id with the current context and builds from the kept source when they differ, which also
 * restores programs after a context is lost. `rebuild` only discards, leaving the work to the next
 * `use`. `ProgramCache` owns the programs and adds the built-in ones on demand.
 */
#include "engine/render/Program.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/detail/Gl.h"

namespace engine {
namespace {

const char* const kVertexSource =
#include "engine/render/shaders/standard.vert.inc"
    ;
const char* const kStandardSource =
#include "engine/render/shaders/standard.frag.inc"
    ;
const char* const kGraySource =
#include "engine/render/shaders/gray.frag.inc"
    ;
const char* const kFlatSource =
#include "engine/render/shaders/flat.frag.inc"
    ;

using InfoLog = std::array<char, 1024>;

// A shader that fails to compile is logged and attached all the same; the link then fails, and
// `build` returns 0.
void attach(GLuint program, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        InfoLog info{};
        glGetShaderInfoLog(shader, info.size(), nullptr, info.data());
        logLine(info.data());
    }
    glAttachShader(program, shader);
    // Only marks the shader for deletion, since the program still holds it. It goes when the
    // program does.
    glDeleteShader(shader);
}

/// 0 on failure.
GLuint build(const std::string& fragmentSource) {
    const GLuint program = glCreateProgram();
    attach(program, GL_VERTEX_SHADER, kVertexSource);
    attach(program, GL_FRAGMENT_SHADER, fragmentSource.c_str());
    // Binding a location takes effect at the next link, so these calls must come before it. All
    // programs share the same locations, and one vertex layout serves them all.
    glBindAttribLocation(program, gl::kPosition, "a_position");
    glBindAttribLocation(program, gl::kUv, "a_uv");
    glBindAttribLocation(program, gl::kColor, "a_color");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    InfoLog info{};
    glGetProgramInfoLog(program, info.size(), nullptr, info.data());
    logLine(info.data());
    glDeleteProgram(program);
    return 0;
}

}  // namespace

Program::Program(std::string name, std::string fragmentSource)
    : name_(std::move(name)), source_(std::move(fragmentSource)) {}

Program::~Program() {
    rebuild();
}

void Program::rebuild(std::string fragmentSource) {
    source_ = std::move(fragmentSource);
    rebuild();
}

void Program::rebuild() {
    // A handle means something only in the context that made it. In another context the same
    // number could belong to a different program, so it is then dropped without a GL call.
    if (gl::isCurrent(contextId_)) glDeleteProgram(handle_);
    contextId_ = 0;
}

bool Program::use() {
    if (!gl::isCurrent(contextId_)) {
        // The id is stored even if the build fails, so a broken program is tried and reported
        // once, not at every draw, until `rebuild` or a new context. Locations belong to one link
        // and are cleared with it.
        contextId_ = gl::contextId();
        locations_.clear();
        handle_ = build(source_);
        if (!handle_) reportMissing("program", name_);
    }
    if (handle_) glUseProgram(handle_);
    return handle_ != 0;
}

// Call it after a successful `use`, which sets the handle. A name that the program lacks is stored
// as -1, so GL is asked only once for it too.
int Program::uniformLocation(const std::string& name) {
    const auto [entry, isNew] = locations_.try_emplace(name);
    if (isNew) entry->second = glGetUniformLocation(handle_, name.c_str());
    return entry->second;
}

Program* ProgramCache::add(const std::string& name, std::string fragmentSource) {
    // Replaces an earlier program of that name in the cache; materials that hold the earlier one
    // keep it.
    return programs_[name] = make<Program>(name, std::move(fragmentSource));
}

Program* ProgramCache::find(const std::string& name) const {
    const auto found = programs_.find(name);
    return found != programs_.end() ? found->second.get() : nullptr;
}

Program* ProgramCache::standard() {
    return builtIn("engine/standard", kStandardSource);
}
Program* ProgramCache::gray() {
    return builtIn("engine/gray", kGraySource);
}
Program* ProgramCache::flat() {
    return builtIn("engine/flat", kFlatSource);
}

// A program already added under a built-in name is returned in place of the built-in.
Program* ProgramCache::builtIn(const std::string& name, const char* source) {
    Program* program = find(name);
    return program ? program : add(name, source);
}

ProgramCache& programs() {
    // Never destroyed, so no program is deleted through GL during exit.
    static auto* cache = new ProgramCache;
    return *cache;
}

}  // namespace engine
