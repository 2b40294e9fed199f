#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/render/render_pass.h"

namespace engine {

namespace gl {
class FrameRenderer;
}

/// Draws the cameras and the overlay in every `Phase::Draw` for as long as it lives. Make it after
/// the `World`, with an OpenGL ES 3.0 context current, and destroy it before either. The window
/// needs a depth buffer and no multisampling; showing the frame is the window's job.
class Graphics {
public:
    Graphics();
    ~Graphics();

    /// The one that is alive, or null when nothing is drawing.
    static Graphics* Current();

    /// Both draw the present state afresh, since a frame that has been shown cannot be read.
    TexturePtr ReadScreen();
    /// A JPEG for a name that ends in ".jpg", else a PNG.
    bool SaveScreenshot(const std::filesystem::path& path);

    /// Of the last frame, with shadows and the overlay.
    int DrawCalls() const;
    int Triangles() const;
    /// Of the last frame, for one of its parts.
    PassFigures Figures(RenderPass pass) const;
    /// Has each part of a frame timed apart, at the cost of waiting for the device after each.
    void MeasurePasses(bool on);
    /// How many kinds of draw the driver has prepared code for since the start: each is a program
    /// with its state, destination and textures' formats, and costs a compilation when new.
    int DrawKinds() const;
    /// Of the last frame: how many overlay layers were shown from a picture kept from before.
    int KeptOverlayLayers() const;
    /// How many meshes, textures and targets have a copy on the device.
    int ResidentAssets() const;
    /// The driver's name for the device.
    std::string DeviceName() const;

private:
    std::unique_ptr<gl::FrameRenderer> renderer;
    Subscription drawing;
};

}  // namespace engine
