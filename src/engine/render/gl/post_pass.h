#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/gl/scratch_targets.h"
#include "engine/render/material.h"
#include "engine/render/post_layer.h"

namespace engine::gl {

/// What is done to a camera's picture on its way out.
struct Finish {
    const PostLayer* layer = nullptr;
    bool edgeFilter = false;
};

/// Carries a finished picture to its destination, through a post layer if there is one.
class PostPass {
public:
    PostPass(Device& device, ScratchTargets& scratch);

    void Copy(const Texture& source, const Destination& destination,
              const Material* material = nullptr);
    void Apply(const Finish& finish, const Texture& picture, const Destination& destination);

private:
    RenderTexture& Bloom(const PostLayer& layer, const Texture& picture);

    Device& device;
    ScratchTargets& scratch;
    Material blit;
    Material pick;
    Material blur;
    Material finishing;
};

}  // namespace engine::gl
