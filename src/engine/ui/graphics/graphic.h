#pragma once

#include <cstdint>

#include "engine/render/render_fwd.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/shape_mesh.h"

namespace engine::ui {

/// Something drawn in its object's box; an object has at most one. For a shape of your own, derive
/// from it, fill the mesh in `BuildMesh`, and call `MarkDirty` when it would come out differently.
class Graphic : public Element {
public:
    Color color = Colors::White;
    bool pointerTarget = true;
    Insets hitPadding;     ///< negative values make it easier to hit
    MaterialPtr material;  ///< its shader includes "include/ui.glsl"; null is the toolkit's own

    /// A second colour that multiplies the mesh without rebuilding it. Controls use it.
    Color Tint() const;
    void SetTint(Color value) { CrossFade(value, 0.0f); }
    /// Moves the tint to `target` over real time.
    void CrossFade(Color target, float seconds, bool includeAlpha = true);
    void CrossFadeAlpha(float alpha, float seconds);

    /// A new size or `color` needs no call.
    void MarkDirty() { dirty = true; }
    /// The mesh in the box's own axes, built anew only when something changed.
    const ShapeMesh& CurrentMesh();
    /// Grows with each rebuild.
    std::uint32_t MeshVersion() const { return version; }

    /// What a layout should make room for; negative for a graphic that fits any size.
    virtual float PreferredWidth() { return -1.0f; }
    virtual float PreferredHeightAt(float /*width*/) { return -1.0f; }

protected:
    /// The mesh is empty. Give its vertices `color`; nothing else applies it.
    virtual void BuildMesh(ShapeMesh& mesh, const Rect& rect) = 0;
    /// For settings that are plain fields: whether they differ from those last built with.
    virtual bool SettingsChanged() const { return false; }

private:
    ShapeMesh mesh;
    Rect builtRect;
    Color builtColor;
    float builtPixelSize = 0.0f;
    std::uint32_t builtAtlas = 0;
    std::uint32_t version = 0;
    bool dirty = true;

    Color fadeFrom = Colors::White;
    Color fadeTo = Colors::White;
    double fadeStart = 0.0;
    float fadeSeconds = 0.0f;
};

/// While enabled, draws a rim behind the graphic of its object.
class Outline final : public Element {
public:
    Color color{0.0f, 0.0f, 0.0f, 0.5f};
    float width = 2.0f;
};

}  // namespace engine::ui
