/*
 * Copies pictures with full-screen draws, each with a material that decides what happens on the
 * way. `Apply` sets up the finishing material, lets `Bloom` make a small blurred glow first if the
 * layer wants one, and ends in the same `Copy` as the other steps.
 */
#include "engine/render/gl/post_pass.h"

#include "engine/render/shader.h"

namespace engine::gl {
namespace {

const PropertyId Step = "_Step", Threshold = "_Threshold";
const PropertyId BloomTexture = "_Bloom", Tint = "_Tint", Amounts = "_Amounts";
const PropertyId EdgeFilter = "EDGE_FILTER", Grade = "GRADE";

/// The bloom is worked out at this height whatever the screen's, so its width looks the same.
constexpr int BloomHeight = 144;

}  // namespace

PostPass::PostPass(Device& device, ScratchTargets& scratch)
    : device(device),
      scratch(scratch),
      blit(Shader::Get("Blit")),
      pick(Shader::Get("Bloom")),
      blur(pick),
      finishing(Shader::Get("Finish")) {
    // `blur` was copied from `pick` before this, so only `pick` has the keyword and the two share
    // a shader in different variants.
    pick.keywords.Enable("PICK");
}

void PostPass::Copy(const Texture& source, const Destination& destination,
                    const Material* material) {
    destination.Bind();
    if (device.Use(material ? *material : blit, {.mainTexture = &source})) device.DrawFullScreen();
}

// A 1920 by 1080 picture gives a glow of 256 by 144; a lower picture keeps its own height. The
// blur runs across and then down, through a second texture because a texture cannot be read while
// it is drawn into.
RenderTexture& PostPass::Bloom(const PostLayer& layer, const Texture& picture) {
    const int height = std::min(BloomHeight, picture.Height());
    const int width = std::max(picture.Width() * height / picture.Height(), 1);
    RenderTexture& glow = scratch.TextureOf(width, height, 1);
    RenderTexture& halfBlurred = scratch.TextureOf(width, height, 2);

    pick.SetVector(Step, {0.25f / width, 0.25f / height, 0, 0});
    pick.SetFloat(Threshold, layer.bloomThreshold);
    Copy(picture, device.DestinationOf(glow), &pick);
    blur.SetVector(Step, {1.0f / width, 0, 0, 0});
    Copy(glow, device.DestinationOf(halfBlurred), &blur);
    blur.SetVector(Step, {0, 1.0f / height, 0, 0});
    Copy(halfBlurred, device.DestinationOf(glow), &blur);
    return glow;
}

void PostPass::Apply(const Finish& finish, const Texture& picture, const Destination& destination) {
    const PostLayer* layer = finish.layer;
    Texture* bloom = layer && layer->bloomIntensity > 0.0f ? &Bloom(*layer, picture) : nullptr;
    // The pointer owns nothing: the scratch targets do, and it is set anew for every use.
    finishing.SetTexture(BloomTexture, TexturePtr(TexturePtr(), bloom));
    finishing.keywords.Set(EdgeFilter, finish.edgeFilter);
    finishing.SetVector(Step, {1.0f / picture.Width(), 1.0f / picture.Height(), 0, 0});
    // Without a layer the picture still passes through this material, for the edge filter or as a
    // plain copy.
    finishing.keywords.Set(Grade, layer != nullptr);
    if (layer) {
        finishing.SetColor(Tint, layer->tint);
        finishing.SetVector(
            Amounts, {layer->bloomIntensity, layer->contrast, layer->saturation, layer->vignette});
    }
    Copy(picture, destination, &finishing);
}

}  // namespace engine::gl
