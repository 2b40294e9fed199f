/*
 * Keeps a graphic's mesh until something it was built from changes, and works out its tint from
 * the clock whenever asked, so a fade needs no update of its own and no rebuild.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/scene/time.h"
#include "engine/ui/graphics/atlas.h"
#include "engine/ui/graphics/mesh_modifier.h"

namespace engine::ui {

Color Graphic::Tint() const {
    if (fadeSeconds <= 0.0f) return fadeTo;
    const auto progress = static_cast<float>((Time::Unscaled() - fadeStart) / fadeSeconds);
    return progress >= 1.0f ? fadeTo : Lerp(fadeFrom, fadeTo, progress);
}

void Graphic::CrossFade(Color target, float seconds, bool includeAlpha) {
    // Read before the other fields change, so a fade that interrupts another starts from the
    // colour on show.
    fadeFrom = Tint();
    fadeTo = includeAlpha ? target : target.WithAlpha(fadeTo.a);
    fadeSeconds = seconds;
    if (seconds > 0.0f) fadeStart = Time::Unscaled();
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    CrossFade(fadeTo.WithAlpha(alpha), seconds);
}

const ShapeMesh& Graphic::CurrentMesh() {
    const Rect rect = GetBox().LocalRect();
    const float pixelSize = 1.0f / std::max(std::abs(Owner().WorldScale().x), 0.01f);
    // An edge a little too soft or hard goes unseen, so a pulsing scale rebuilds nothing.
    const bool sameScale = std::abs(pixelSize - builtPixelSize) <= 0.2f * pixelSize;
    const std::uint32_t atlas = Atlas::Shared().Generation();
    if (!dirty && rect == builtRect && color == builtColor && sameScale && atlas == builtAtlas &&
        !SettingsChanged()) {
        return mesh;
    }

    // Cleared and noted before building, so that a `MarkDirty` or a restart of the atlas during
    // `BuildMesh` leads to another rebuild at the next call.
    dirty = false;
    builtRect = rect;
    builtColor = color;
    builtPixelSize = pixelSize;
    builtAtlas = atlas;
    ++version;
    mesh.Clear();
    mesh.pixelSize = pixelSize;
    BuildMesh(mesh, rect);
    if (MeshModifier* modifier = Owner().Get<MeshModifier>();
        modifier && modifier->ActiveAndEnabled()) {
        modifier->ModifyMesh(mesh, rect);
    }
    return mesh;
}

}  // namespace engine::ui
