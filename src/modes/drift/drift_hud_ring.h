#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Tarmavion::Drifting {

/// The drift capsule's multiplier ring: an arc swept clockwise from twelve o'clock with soft edges,
/// an optional disc inside and optional round ends.
class DriftHudRing : public engine::ui::Graphic {
public:
    static constexpr int Segments = 72;
    static constexpr int CapSegments = 8;

    // Changing one of these needs a `MarkDirty`.
    float thickness = 6.0f;
    engine::Color discColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< alpha 0 for no disc
    bool roundCaps = false;
    float feather = 1.0f;  ///< soft edge on both sides of the ring

    float Fill() const { return fill; }
    /// The share of the full circle swept, clamped to 0..1; rebuilds only on a real change.
    void SetFill(float value);

protected:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;

private:
    void AddCap(engine::ui::ShapeMesh& mesh, engine::Vec2 center, float angle, float direction,
                float middle, float half) const;

    float fill = 1.0f;
};

}  // namespace Tarmavion::Drifting
