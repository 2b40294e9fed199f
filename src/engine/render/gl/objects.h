#pragma once

#include <GLES3/gl3.h>

#include <memory>

#include "engine/core/geometry.h"

namespace engine::gl {

/// Owns one OpenGL object.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Handle {
public:
    Handle() { Generate(1, &name); }
    Handle(const Handle&) = delete;
    ~Handle() { Delete(1, &name); }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Query = Handle<glGenQueries, glDeleteQueries>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureObject = Handle<glGenTextures, glDeleteTextures>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;

/// What the device keeps for an asset.
struct AssetCopy {
    virtual ~AssetCopy() = default;
};

/// Shared by an asset and the device, so that either may go first.
struct Resource {
    std::unique_ptr<AssetCopy> copy;
};

/// A rectangle of whole pixels in a framebuffer; framebuffer 0 is the screen.
struct Destination {
    static Destination Of(GLuint framebuffer, const Rect& rect) {
        const int x = RoundToInt(rect.x), y = RoundToInt(rect.y);
        return {framebuffer, x, y, RoundToInt(rect.Max().x) - x, RoundToInt(rect.Max().y) - y};
    }

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(x, y, width, height);
    }

    GLuint framebuffer = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine::gl
