#pragma once

#include <string_view>

#include "appearance/body_kit/tuning_part_type.h"
#include "tuning/icons/sgu_beacon_icon.h"

namespace Tarmavion {

/// The pictogram of one kind of body-kit slot, on the body-kit screen's category buttons. It
/// stretches with its box while its strokes keep the width of the shorter side.
class TuningCategoryIcon final : public SguBeaconIcon {
public:
    /// A known part name wins over `type`; "Anti Chrome" crosses the icon out.
    void SetPart(TuningPartType type, std::string_view partName);

    TuningPartType Part() const { return part; }
    bool AntiChrome() const { return antiChrome; }
    const engine::Rect& Bounds() const { return bounds; }
    float Stroke() const { return stroke; }

private:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;

    TuningPartType part = TuningPartType::FrontBump;
    bool antiChrome = false;
    engine::Rect bounds;
    float stroke = 0.0f;
};

}  // namespace Tarmavion
