/*
 * Builds an OpenGL program from a shader's single source text and a set of defines, and sets its
 * uniforms. Construction compiles both stages, links them and then looks up the uniforms; a failed
 * step reports its log and leaves the program unusable. Values set later are remembered for each
 * property, so that unchanged ones are not sent again.
 */
#include "engine/render/gl/program.h"

#include "engine/render/shader.h"

namespace engine::gl {
namespace {

// Both stages compile the same code, so `VARYING` turns one declaration into an output of the
// vertex stage and an input of the fragment stage.
constexpr std::string_view VertexPreamble = "#define VERTEX\n#define VARYING out\n";
constexpr std::string_view FragmentPreamble = "#define VARYING in\nout vec4 fragColor;\n";

std::string LogOf(GLuint object, decltype(glGetShaderInfoLog) read) {
    std::string log(4096, '\0');
    GLsizei length = 0;
    read(object, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(length);
    return log;
}

}  // namespace

Program::Program(const Shader& shader, std::string_view defines) {
    usable = Attach(GL_VERTEX_SHADER, shader, defines) &&
             Attach(GL_FRAGMENT_SHADER, shader, defines) && Link(shader);
    if (usable) FindUniforms();
}

bool Program::Attach(GLenum stage, const Shader& shader, std::string_view defines) {
    const std::string source = fmt::format(
        "#version 300 es\nprecision highp float;\nprecision highp int;\n{}{}#line 1\n{}",
        stage == GL_VERTEX_SHADER ? VertexPreamble : FragmentPreamble, defines, shader.Code());
    const char* text = source.c_str();
    const GLuint object = glCreateShader(stage);
    glShaderSource(object, 1, &text, nullptr);
    glCompileShader(object);

    GLint compiled = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &compiled);
    if (!compiled) shader.ReportFailure(LogOf(object, glGetShaderInfoLog));
    glAttachShader(name, object);
    // An attached shader is only marked for deletion here, and goes once the program lets go of
    // it.
    glDeleteShader(object);
    return compiled;
}

bool Program::Link(const Shader& shader) {
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) shader.ReportFailure(LogOf(name, glGetProgramInfoLog));
    return linked;
}

void Program::FindUniforms() {
    // `glUniform1i` acts on the current program, so this one must be in use before its samplers
    // get their units.
    Use();
    lamps = glGetUniformLocation(name, "uLamps");
    vertexLamps = glGetUniformLocation(name, "uVertexLamps");
    screenSize = glGetUniformLocation(name, "uScreenSize");
    glUniform1i(glGetUniformLocation(name, "uReflectionMap"), ReflectionUnit);
    glUniform1i(glGetUniformLocation(name, "uShadowMap"), ShadowUnit);

    GLint uniformCount = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniformCount);
    int nextUnit = 0;
    for (GLint i = 0; i < uniformCount; ++i) {
        char text[128];
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(name, i, sizeof text, nullptr, &count, &type, text);
        // Names with a leading underscore are the properties set by name; others, such as
        // `uLamps`, have their own paths.
        if (text[0] != '_') continue;

        const std::string_view declared = text;
        const GLint location = glGetUniformLocation(name, text);
        const int unit = type == GL_SAMPLER_2D ? nextUnit++ : -1;
        if (unit >= 0) glUniform1i(location, unit);
        // OpenGL reports an array as `_Name[0]`, so the name is cut at the bracket to match the
        // property.
        properties.push_back({declared.substr(0, declared.find('[')), location, type, count, unit});
    }
}

// A null value, or one of another kind, sets numbers to zero, so a property left out by this draw
// does not keep the last draw's value. Matrix arrays are cut to the shorter of the given and
// declared lengths.
void Program::Set(Property& property, const PropertyBlock::Value* value) const {
    if (const auto* matrices = std::get_if<std::vector<Mat4>>(value)) {
        const auto count = std::min<GLint>(property.count, static_cast<GLint>(matrices->size()));
        if (count > 0 && property.type == GL_FLOAT_MAT4) {
            glUniformMatrix4fv(property.location, count, GL_FALSE, &matrices->front()[0].x);
        }
        return;
    }

    const Vec4* given = std::get_if<Vec4>(value);
    const Vec4 numbers = given ? *given : Vec4(0.0f);
    // OpenGL keeps uniform values with each program, so an equal value is already in place.
    if (std::exchange(property.value, numbers) == numbers) return;
    switch (property.type) {
        case GL_INT:
        case GL_BOOL: glUniform1i(property.location, ToInt(numbers.x)); break;
        case GL_FLOAT: glUniform1f(property.location, numbers.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(property.location, 1, &numbers.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(property.location, 1, &numbers.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(property.location, 1, &numbers.x); break;
    }
}

void Program::SetLamps(std::span<const Vec4> perPixel, std::span<const Vec4> perVertex) const {
    const auto set = [](GLint location, std::span<const Vec4> vectors) {
        // A location of -1 means that the linked program does not use this array.
        if (location < 0) return;
        glUniform4fv(location, static_cast<GLsizei>(vectors.size()), &vectors.front().x);
    };
    set(lamps, perPixel);
    set(vertexLamps, perVertex);
}

}  // namespace engine::gl
