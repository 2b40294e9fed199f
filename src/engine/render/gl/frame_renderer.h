/*
 * Holds the device and scratch targets that the passes share, and offers drawing, copying and
 * reading back to the engine through `RenderBackend`.
 */
#pragma once

#include "engine/render/gl/device.h"
#include "engine/render/gl/overlay_pass.h"
#include "engine/render/gl/post_pass.h"
#include "engine/render/gl/scene_pass.h"
#include "engine/render/render_scene.h"
#include "engine/scene/ref.h"

namespace engine::gl {

/// Draws whole frames with OpenGL ES: each camera in turn, then the overlay.
class FrameRenderer final : public RenderBackend {
public:
    void DrawFrame();
    const Device& TheDevice() const { return device; }
    Device& TheDevice() { return device; }
    const OverlayPass& TheOverlay() const { return overlay; }

    void Draw(const Camera& camera) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material) override;
    TexturePtr Read(const RenderTexture* source) override;

private:
    Destination WholeOf(const RenderTexture* texture);
    void DrawThroughScratch(const Camera& camera, const Destination& destination, int samples,
                            const Finish& finish);

    // The order of these members matters: the passes below take references to the device and the
    // scratch targets, which must be built before them and destroyed after them.
    Device device;
    ScratchTargets scratch;
    ScenePass scene{device};
    PostPass post{device, scratch};
    OverlayPass overlay{device};
    std::vector<Ref<Camera>> cameras;
    // Refilled for each frame; the overlay works on spans into it, so it must not change while the
    // overlay draws.
    std::vector<OverlayBatch> batches;
};

}  // namespace engine::gl
