#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/render/gl/objects.h"
#include "engine/render/property_block.h"

namespace engine::gl {

/// Texture units below these belong to materials.
constexpr int ReflectionUnit = 8;
constexpr int ShadowUnit = 9;
constexpr int UploadUnit = 10;

/// One compiled variant of a shader.
class Program {
public:
    /// A uniform that takes its value from a material or a property block.
    struct Property {
        PropertyId id;
        GLint location;
        GLenum type;
        GLint count;
        int textureUnit;
        Vec4 value{0.0f};  ///< as last set, which spares setting it again
    };

    /// Reports to the shader if it does not compile.
    Program(const Shader& shader, std::string_view defines);
    Program(const Program&) = delete;
    ~Program() { glDeleteProgram(name); }

    bool IsUsable() const { return usable; }
    void Use() const { glUseProgram(name); }
    std::span<Property> Properties() { return properties; }
    void Set(Property& property, const PropertyBlock::Value* value) const;

    void SetLamps(std::span<const Vec4> perPixel, std::span<const Vec4> perVertex) const;
    void SetScreenSize(Vec2 size) const { glUniform2f(screenSize, size.x, size.y); }

private:
    bool Attach(GLenum stage, const Shader& shader, std::string_view defines);
    bool Link(const Shader& shader);
    void FindUniforms();

    GLuint name = glCreateProgram();
    bool usable = false;
    std::vector<Property> properties;
    GLint lamps = -1, vertexLamps = -1, screenSize = -1;
};

}  // namespace engine::gl
