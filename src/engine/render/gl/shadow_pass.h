#pragma once

#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"

namespace engine::gl {

/// Draws what the sun sees of the space before a camera into one depth map.
class ShadowPass {
public:
    explicit ShadowPass(Device& device);

    /// Binds the map and fills in the shadow fields of `uniforms`. Gives the space that the map
    /// covers, or nothing when this view has no shadows.
    std::optional<Frustum> Draw(const DrawView& view, const Light* sun, FrameUniforms& uniforms);

private:
    void Resize(int newSize);
    void DrawCasters();

    Device& device;
    Material solidCaster;
    Material cutoutCaster;
    TextureObject map;
    Framebuffer framebuffer;
    int size = 0;
    DrawList casters;
};

}  // namespace engine::gl
