#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/flare_pass.h"
#include "engine/render/gl/shadow_pass.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/sky.h"

namespace engine::gl {

/// Draws what one camera sees: shadows, solid things, the sky, transparent things and flares.
class ScenePass {
public:
    explicit ScenePass(Device& device);

    void Draw(const Camera& camera, const Destination& destination);

private:
    void DrawCalls(std::span<const DrawList::Call> calls, const Camera& camera);

    Device& device;
    ShadowPass shadows;
    FlarePass flares;
    Material sky;
    SkyReflection reflection;
    LampSet lamps;
    OcclusionBuffer occlusion;
    DrawList list;
};

}  // namespace engine::gl
