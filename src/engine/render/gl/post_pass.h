#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/gl/scratch_targets.h"
#include "engine/render/material.h"
#include "engine/render/post_layer.h"

namespace engine::gl {

/// Carries a finished picture to its destination, through a post layer if there is one.
class PostPass {
public:
    PostPass(Device& device, ScratchTargets& scratch);

    void Copy(const Texture& source, const Destination& destination,
              const Material* material = nullptr);
    void Apply(const PostLayer& layer, const Texture& picture, const Destination& destination);

private:
    RenderTexture& Bloom(const PostLayer& layer, const Texture& picture);

    Device& device;
    ScratchTargets& scratch;
    Material blit;
    Material pick;
    Material blur;
    Material grade;
};

}  // namespace engine::gl
