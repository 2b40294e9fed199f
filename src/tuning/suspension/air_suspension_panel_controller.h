#pragma once

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class PneumaticSystem;

/// The driving screen's air suspension: a panel with the front and rear ride height of the car
/// being driven, 0 to 100 %.
class AirSuspensionPanelController final : public engine::Component {
public:
    engine::Ref<engine::Object> pneumaticPanel;
    engine::Ref<engine::ui::Slider> frontSlider, rearSlider;
    engine::Ref<engine::ui::Label> frontValueText, rearValueText;

    void TogglePanel();
    void SetPanelVisible(bool visible);
    PneumaticSystem* Bound() const { return currentPneumaticSystem.Get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine BindNextFrame();
    void Bind();
    void OnFront(float value);
    void OnRear(float value);

    engine::Ref<PneumaticSystem> currentPneumaticSystem;
    engine::RoutineHandle bindRoutine;
    engine::Subscriptions sliders;
};

}  // namespace Tarmavion
