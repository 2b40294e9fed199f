#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Tarmavion::Drifting {

/// A rounded panel or bar of the drift capsule, drawn without textures: a vertical gradient, an
/// optional border and a soft fringe, cut short from the right by its fill.
class DriftHudShape : public engine::ui::Graphic {
public:
    static constexpr int CornerSegments = 10;

    // Changing one of these needs a `MarkDirty`.
    float radius = 999.0f;  ///< before it is clamped to half the height and width
    float border = 0.0f;    ///< 0 for none
    engine::Color borderColor{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Color bottomTint = engine::Colors::White;        ///< of the colour at the bottom edge
    engine::Color borderBottomTint = engine::Colors::White;  ///< of the border's bottom edge
    float feather = 1.0f;  ///< width of the soft outer fringe; 0 for none

    float Fill() const { return fill; }
    /// Clamped to 0..1; rebuilds only on a real change.
    void SetFill(float value);

protected:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;

private:
    float fill = 1.0f;
};

}  // namespace Tarmavion::Drifting
