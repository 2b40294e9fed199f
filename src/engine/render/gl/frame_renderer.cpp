/*
 * Draws a frame: cameras in sorted order, then the overlay on top of them. A camera's view goes
 * either straight to its destination or, when it needs multisampling or a finish, through a
 * scratch picture that the post pass carries over. The passes share one device, whose count of
 * left-out draws tells whether a view came out whole. Blits and reads also work outside a camera's
 * turn, and take a null texture to mean the screen.
 */
#include "engine/render/gl/frame_renderer.h"

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/shader.h"
#include "engine/scene/object.h"

namespace engine::gl {
namespace {

bool PaintsItsViewport(const Camera& camera) {
    return camera.clearMode == ClearMode::Sky || camera.clearMode == ClearMode::SolidColor;
}

// Only a viewport of exactly the full unit square counts; a camera for the left half, {0, 0, 0.5,
// 1}, leaves the rest of the screen to be cleared by `DrawFrame`.
bool PaintsTheScreen(const Ref<Camera>& camera) {
    return !camera->target && PaintsItsViewport(*camera) && camera->viewport == Rect{0, 0, 1, 1};
}

int SamplesOf(const Camera& camera) {
    if (camera.target) return camera.target->Samples();
    return camera.allowMultisampling ? Quality::Current().samples : 1;
}

// Expects the sample count after the device's limit: if the settings ask for 4 and the device
// allows 1, the edge filter can still step in.
Finish FinishOf(const Camera& camera, int samples) {
    const QualitySettings& quality = Quality::Current();
    const PostLayer* layer = quality.postEffects ? camera.Owner().Get<PostLayer>() : nullptr;
    const bool fillsTheView = !camera.target || &camera == Camera::Main();
    return {layer && layer->Enabled() ? layer : nullptr,
            quality.edgeFilter && samples == 1 && camera.allowMultisampling && fillsTheView};
}

}  // namespace

void FrameRenderer::DrawFrame() {
    scratch.BeginFrame();
    device.BeginFrame();

    // Cameras that draw into textures go first, so that the screen shows this frame's pictures.
    const std::vector<Camera*>& enabled = RenderScene::Current().cameras;
    cameras.assign(enabled.begin(), enabled.end());
    // False sorts before true, so cameras with a target lead; equal depths fall back on the id,
    // which keeps their order steady from frame to frame.
    std::ranges::sort(cameras, {}, [](const Ref<Camera>& camera) {
        return std::tuple(!camera->target, camera->depth, camera.Id());
    });
    if (std::ranges::none_of(cameras, PaintsTheScreen)) {
        device.Clear(WholeOf(nullptr), &Colors::Black, true);
    }
    for (const Ref<Camera>& camera : cameras) {
        // Tested at the camera's own turn, not when the list was copied, since an earlier camera's
        // rendering comes in between.
        if (camera && camera->ActiveAndEnabled()) camera->Render();
    }
    batches.clear();
    Overlay::Collect().Raise(batches);
    device.BeginPass(RenderPass::Overlay);
    overlay.Draw(batches, WholeOf(nullptr));
    device.EndFrame();
}

Destination FrameRenderer::WholeOf(const RenderTexture* texture) {
    if (texture) return device.DestinationOf(*texture);
    return {0, 0, 0, Screen::Width(), Screen::Height()};
}

void FrameRenderer::Draw(const Camera& camera) {
    // Edges are rounded rather than sizes, so two viewports that meet at x = 50.5 share one pixel
    // edge, without gap or overlap.
    const Destination destination =
        Destination::Of(WholeOf(camera.target.get()).framebuffer, camera.PixelRect());
    if (destination.width < 1 || destination.height < 1) return;

    const int samples = std::min(SamplesOf(camera), device.MaxSamples());
    const Finish finish = FinishOf(camera, samples);
    const int leftOut = device.LeftOutDraws();
    // A camera that does not paint its viewport adds to what is already there, which a scratch
    // picture would not hold, so it draws directly.
    if (PaintsItsViewport(camera) && (samples > 1 || finish.layer || finish.edgeFilter)) {
        DrawThroughScratch(camera, destination, samples, finish);
    } else {
        scene.Draw(camera, destination);
    }
    // While a warm-up leaves draws for later, a view shows its background rather than a part of
    // itself, so that it comes in whole.
    if (device.LeftOutDraws() > leftOut && PaintsItsViewport(camera)) {
        const Color background =
            camera.clearMode == ClearMode::SolidColor ? camera.background : Colors::Black;
        device.Clear(destination, &background, true);
    }
    if (camera.target) device.FinishDrawingTo(*camera.target);
}

void FrameRenderer::DrawThroughScratch(const Camera& camera, const Destination& destination,
                                       int samples, const Finish& finish) {
    const int width = destination.width, height = destination.height;
    const RenderTexture& picture = scratch.TextureOf(width, height);
    const Destination resolved = device.DestinationOf(picture);
    const Destination drawn = samples > 1 ? scratch.Multisampled(width, height, samples) : resolved;
    const int leftOut = device.LeftOutDraws();
    // On the early return below the destination is still untouched; `Draw` sees the same count
    // grow and fills it with the background.
    scene.Draw(camera, drawn);
    // A view that is not whole is not shown, and spares its finish.
    if (device.LeftOutDraws() > leftOut) return;
    device.BeginPass(RenderPass::Post);
    if (samples > 1) {
        // Only the writing side is bound here, so the multisampled framebuffer must still be bound
        // for reading. Resolving samples also demands equal rectangles on both sides.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.framebuffer);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }

    // The scene's depth stays behind, so a later camera that clears nothing must not meet old
    // depth.
    device.Clear(destination, nullptr, true);
    post.Apply(finish, picture, destination);
}

void FrameRenderer::Blit(const Texture& source, RenderTexture* destination,
                         const Material* material) {
    device.BeginPass(RenderPass::Post);
    post.Copy(source, WholeOf(destination), material);
    if (destination) device.FinishDrawingTo(*destination);
}

TexturePtr FrameRenderer::Read(const RenderTexture* source) {
    const Destination whole = WholeOf(source);
    whole.Bind();
    // Four bytes a pixel make each row a multiple of four, so rows arrive without padding under
    // the default pack alignment.
    std::vector<Color32> pixels(size_t(whole.width) * whole.height);
    glReadPixels(0, 0, whole.width, whole.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (!source) {
        for (Color32& pixel : pixels) pixel.a = 255;
    }
    const auto copy = std::make_shared<Texture>(whole.width, whole.height);
    copy->SetPixels(pixels);
    return copy;
}

}  // namespace engine::gl
