/*
 * Ties a frame renderer to the world's draw phase and makes it known through the current
 * RenderScene while it lives. The constructor registers both pointers before it subscribes to the
 * phase, and the destructor clears them. Reading the screen draws a frame first, and the figures
 * are passed on from the renderer's device or overlay.
 */
#include "engine/render/graphics.h"

#include "engine/render/gl/frame_renderer.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace engine {

Graphics::Graphics() : renderer(std::make_unique<gl::FrameRenderer>()) {
    Quality::UseSoftwareLevels(renderer->TheDevice().IsSoftware());
    RenderScene::Current().graphics = this;
    RenderScene::Current().backend = renderer.get();
    // The callback uses the renderer through this. As drawing is declared after renderer, it is
    // destroyed first.
    drawing = World::Current().On(Phase::Draw).Subscribe([this] { renderer->DrawFrame(); });
}

Graphics::~Graphics() {
    RenderScene::Current().graphics = nullptr;
    RenderScene::Current().backend = nullptr;
}

Graphics* Graphics::Current() {
    return RenderScene::Current().graphics;
}

TexturePtr Graphics::ReadScreen() {
    renderer->DrawFrame();
    return renderer->Read(nullptr);
}

bool Graphics::SaveScreenshot(const std::filesystem::path& path) {
    const TexturePtr picture = ReadScreen();
    // The match is exact, so .JPG and .jpeg also give a PNG.
    return path.extension() == ".jpg" ? picture->SaveJpeg(path) : picture->SavePng(path);
}

int Graphics::DrawCalls() const {
    return renderer->TheDevice().DrawCalls();
}

PassFigures Graphics::Figures(RenderPass pass) const {
    return renderer->TheDevice().Figures(pass);
}

void Graphics::MeasurePasses(bool on) {
    renderer->TheDevice().MeasurePasses(on);
}

int Graphics::DrawKinds() const {
    return renderer->TheDevice().DrawKinds();
}

int Graphics::KeptOverlayLayers() const {
    return renderer->TheOverlay().KeptLayers();
}

int Graphics::ResidentAssets() const {
    return renderer->TheDevice().ResidentAssets();
}

int Graphics::Triangles() const {
    return renderer->TheDevice().Triangles();
}

std::string Graphics::DeviceName() const {
    return renderer->TheDevice().Name();
}

}  // namespace engine
