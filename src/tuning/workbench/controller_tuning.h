#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/template.h"

namespace Tarmavion {

/// A developer's aid for fitting wheels: puts the first of `Cars` where it stands, and at each
/// press of Space swaps the wheel named "Wheel_UL" for a copy of the first of `Wheels`, at the
/// same place and world scale.
class ControllerTuning final : public engine::Component {
public:
    std::vector<engine::TemplatePtr> Cars;
    std::vector<engine::TemplatePtr> Wheels;

    /// Gives `target` the world scale of `reference`, whatever its parent's scale.
    static void MatchGlobalScale(engine::Object& target, const engine::Object& reference);

private:
    void OnStart() override;
    void OnFrame() override;
    void SwapWheel();
};

}  // namespace Tarmavion
