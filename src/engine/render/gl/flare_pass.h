#pragma once

#include <map>

#include "engine/render/gl/device.h"
#include "engine/render/lens_flare.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mesh.h"

namespace engine::gl {

/// Draws lens flares over a camera's picture. Whether a flare is hidden is asked of the depth
/// buffer, and the answer is used a frame later so that nothing waits for it.
class FlarePass {
public:
    explicit FlarePass(Device& device);

    /// Call it while the camera's framebuffer is bound and holds its depth.
    void Draw(const Camera& camera);

private:
    struct Source {
        uint64_t id;
        const Flare& flare;
        Vec3 position;
        Color color;
        float brightness;
        float fadeSpeed;
    };
    struct Sight {
        Query query;
        bool asked = false;
        bool clear = false;
        bool inView = false;
        float strength = 0.0f;
        Vec3 clipPoint;
    };

    void Add(const Source& source, const Camera& camera);
    void AskWhichAreClear(const Camera& camera);

    Device& device;
    Material glare;
    Material probe;
    SpriteMesh spots;
    std::map<uint64_t, Sight> sights;
};

}  // namespace engine::gl
