/*
 * Sets up textures without pixels in main memory, and passes reading and blitting to the current
 * backend; with no backend, `ReadBack` gives null and `Blit` does nothing.
 */
#include "engine/render/render_texture.h"

#include "engine/render/render_scene.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int samples)
    : Texture(width, height, WithoutPixels{}), samples(std::max(samples, 1)) {
    // Keeps filtering at one edge from blending in the opposite edge.
    wrap = TextureWrap::Clamp;
}

void RenderTexture::Release() {
    Gpu().resource.reset();
}

TexturePtr RenderTexture::ReadBack() const {
    RenderBackend* backend = RenderScene::Current().backend;
    return backend ? backend->Read(this) : nullptr;
}

void Blit(const Texture& source, RenderTexture* destination, const Material* material) {
    RenderBackend* backend = RenderScene::Current().backend;
    if (backend) backend->Blit(source, destination, material);
}

}  // namespace engine
