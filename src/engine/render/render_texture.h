#pragma once

#include "engine/render/texture.h"

namespace engine {

/// A texture that cameras draw into. Its pixels live only on the device.
class RenderTexture final : public Texture {
public:
    /// `samples` above 1 smooths edges.
    RenderTexture(int width, int height, int samples = 1);

    int Samples() const { return samples; }
    /// Frees the device's memory; drawing into the texture takes it again.
    void Release();
    /// A copy of the picture, or null when nothing is drawing.
    TexturePtr ReadBack() const;

private:
    int samples;
};

/// Stretches `source` over `destination`, or over the screen when that is null. A material, if
/// given, does the drawing and gets the source as "_MainTex".
void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);

}  // namespace engine
