#pragma once

#include <vector>

#include "engine/render/render_fwd.h"

namespace engine {

class Environment;
class Graphics;
class LensFlare;
class Occluders;

/// What draws for the scene while a `Graphics` lives.
class RenderBackend {
public:
    virtual void Draw(const Camera& camera) = 0;
    virtual void Blit(const Texture& source, RenderTexture* destination,
                      const Material* material) = 0;
    /// Null reads the screen.
    virtual TexturePtr Read(const RenderTexture* source) = 0;

protected:
    ~RenderBackend() = default;
};

/// The enabled components of this module, in all scenes. They enter and leave by themselves.
class RenderScene {
public:
    static RenderScene& Current();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    const std::vector<Renderer*>& Renderers() const { return renderers; }
    /// The brightest directional light, or null.
    const Light* Sun() const;

    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<LensFlare*> flares;
    std::vector<Environment*> environments;
    std::vector<Occluders*> occluders;
    /// Lets the main camera leave out what the occluders hide. Off draws all that is in view, as
    /// a reference for pictures and figures.
    bool occlusionCulling = true;
    /// Lets the shadow map leave out what cannot throw a shadow into the view. Off draws every
    /// caster in the map, as a reference for pictures and figures.
    bool shadowCasterCulling = true;
    Graphics* graphics = nullptr;
    RenderBackend* backend = nullptr;

private:
    std::vector<Renderer*> renderers;
};

}  // namespace engine
