/*
 * Colours two things without editing a shared asset: a character's renderer through its property
 * overrides, and a panel through the vertices of its mesh. The tint remembers the overrides it
 * found and puts them back when disabled or when the target changes, while the gradient recolours
 * whatever mesh it is handed.
 */
#include "career/hud/career_look.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphics/shape_mesh.h"

namespace Tarmavion::Career {

using namespace engine;

namespace {

const PropertyId ColorProperty("_Color");

/// The value that 8-bit channels can hold.
float ToByte(float channel) {
    return std::round(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

void CareerNpcColor::Apply() {
    // The old renderer is restored before the new one's overrides are saved. Applying again to the
    // same renderer skips this, so the tint is never saved as the original.
    if (bound.Get() != targetRenderer.Get()) {
        Restore();
        if (Renderer* next = targetRenderer.Get()) {
            bound = *next;
            originalBlock = next->overrides;
        }
    }
    Renderer* renderer = bound.Get();
    const MaterialPtr material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material || !material->HasProperty(ColorProperty)) return;
    // Starting from the current overrides keeps the other properties set there.
    PropertyBlock block = renderer->overrides;
    block.SetColor(ColorProperty, color);
    renderer->overrides = std::move(block);
}

void CareerNpcColor::Restore() {
    if (Renderer* renderer = bound.Get()) {
        // This replaces the whole block, so overrides added during the tint go too.
        renderer->overrides = originalBlock;
    }
    bound = {};
    originalBlock.Clear();
}

void CareerPanelGradient::ModifyMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    if (mesh.vertices.empty()) return;
    // Only the panel's own face is shaded: its halo, border and soft edges are fainter.
    float face = 0.0f;
    for (const ui::ShapeVertex& vertex : mesh.vertices) face = std::max(face, vertex.color.a);
    for (ui::ShapeVertex& vertex : mesh.vertices) {
        // With a face alpha of 0.98, vertices below 0.882 keep their colour.
        if (vertex.color.a < face * 0.9f) continue;
        const float t = rect.height == 0.0f
                            ? 0.0f
                            : std::clamp((vertex.position.y - rect.y) / rect.height, 0.0f, 1.0f);
        const Color shade = bottom + (top + bottom * -1.0f) * t;
        // A channel of 0.12 becomes 31/255.
        vertex.color = {ToByte(shade.r), ToByte(shade.g), ToByte(shade.b), ToByte(shade.a)};
    }
}

}  // namespace Tarmavion::Career
