/*
 * Keeps a board's texture in step with its text and the language. SetText, a language change and
 * enabling all lead to Redraw, which creates the surface on first use, has the painter fill the
 * pixels and uploads them.
 */
#include "modes/drag/drag_texture_display.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/per_run.h"
#include "localization/ui_localization.h"
#include "modes/drag/drag_board_painter.h"

namespace Tarmavion::DragRacing {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

/// The atlas last read, shared by every board of the run so it is read once.
struct GlyphCache {
    const Texture* atlas = nullptr;
    std::vector<Color32> pixels;
};

GlyphCache& Cache() {
    return PerRun<GlyphCache>();
}

void ReadAtlas(const Texture& atlas) {
    GlyphCache& cache = Cache();
    // The cache holds one atlas, known by its address; a board with another atlas replaces it.
    if (cache.atlas == &atlas) return;
    cache.atlas = &atlas;
    const std::span<const std::uint8_t> bytes = atlas.Bytes();
    cache.pixels.assign(static_cast<std::size_t>(atlas.Width()) * atlas.Height(), Color32());
    const bool rgba = atlas.Format() == TextureFormat::Rgba;
    for (std::size_t i = 0; i < cache.pixels.size(); ++i) {
        // Only coverage is read: alpha of an RGBA picture, the single channel of any other.
        const std::size_t at = rgba ? i * 4 + 3 : i;
        if (at < bytes.size()) cache.pixels[i].a = bytes[at];
    }
}

}  // namespace

void DragTextureDisplay::OnCreate() {
    // A value that is a known phrase keeps its key, so Redraw can translate it again.
    if (auto key = QrxUiLocalization::TryGetPhraseKey(value)) valueKey = std::move(*key);
}

void DragTextureDisplay::OnEnable() {
    notices += QrxUiLocalization::LanguageChanged.Subscribe([this] { Redraw(); });
    Redraw();
}

void DragTextureDisplay::OnDestroy() {
    surface.reset();
    material.reset();
}

void DragTextureDisplay::SetText(std::string_view text) {
    // Dropped before the comparison, so even an equal text counts as literal from now on.
    valueKey.reset();
    // Without a surface nothing has been drawn yet, so an equal text must not return here.
    if (text == value && surface) return;
    value = text;
    // An inactive board only stores the text; OnEnable draws it later.
    if (ActiveAndEnabled()) Redraw();
}

void DragTextureDisplay::Redraw() {
    if (!glyphAtlas || !faceRenderer) return;
    if (!surface) {
        surface = std::make_shared<Texture>(DragBoardPainter::Width, DragBoardPainter::Height);
        surface->name = "Drag board pixels";
        surface->filter = TextureFilter::Bilinear;
        surface->wrap = TextureWrap::Clamp;
        pixels.assign(static_cast<std::size_t>(DragBoardPainter::Width) * DragBoardPainter::Height,
                      DragBoardPainter::Background);
        const MaterialPtr face = faceRenderer->GetMaterial();
        // The board draws through its own copy, so its texture does not appear on other objects
        // sharing the face's material.
        material = face ? face->Copy() : Material::Unlit(Colors::White);
        material->name = "Drag board surface";
        material->SetTexture(PropertyId("_MainTex"), surface);
        faceRenderer->SetMaterial(material);
    }
    // Needed on each redraw, since another board may have put a different atlas in the shared
    // cache.
    ReadAtlas(*glyphAtlas);

    const std::string headingText = QrxUiLocalization::TranslateKnown(heading);
    const std::string valueText = valueKey ? QrxUiLocalization::Text(*valueKey) : value;
    DragBoardPainter::Paint(pixels, Cache().pixels, glyphAtlas->Width(), headingText, valueText);
    surface->SetPixels(pixels);
}

}  // namespace Tarmavion::DragRacing
