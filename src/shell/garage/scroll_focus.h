#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Garage {

class GaragePanel;

/// Scrolls a list of cars: to its start when the garage opens, and to the saved car on request or
/// when the list is not the garage's.
class GarageScrollFocus final : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollView> scrollRect;  ///< when unset, that of its own object
    engine::Ref<GaragePanel> garagePanel;            ///< when unset, looked for above
    float viewportAnchor = 0.5f;                     ///< where in the view the entry ends up
    float slideDuration = 0.0f;                      ///< real seconds
    int firstCarChildIndex = 0;

    void FocusSelected();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { pass.Stop(); }
    engine::Routine Focus(bool onSelected);
    const engine::ui::Box* SelectedEntry() const;
    engine::Vec2 PositionOf(const engine::ui::Box& entry) const;

    engine::RoutineHandle pass;
};

}  // namespace Tarmavion::Garage
