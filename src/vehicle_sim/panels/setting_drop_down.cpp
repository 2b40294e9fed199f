/*
 * Reads one setting, picked by an enum, and puts it into the drop-down beside it once, at
 * creation; later changes to the setting are not followed here.
 */
#include "vehicle_sim/panels/setting_drop_down.h"

#include "engine/render/quality.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/drop_down.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion {

void Traxvel_Useless::OnCreate() {
    if (auto* list = Owner().Get<engine::ui::DropDown>()) list->SetValueSilently(CurrentValue());
}

int Traxvel_Useless::CurrentValue() const {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    const auto scheme = settings.txMobileController;
    switch (useless) {
        case Useless::MobileControllers:
            // A scheme past Joystick has no entry to stand for it here, so it falls back to 0, as
            // does a kind of setting without a case.
            return scheme <= Traxvel_Settings::MobileController::Joystick ? static_cast<int>(scheme)
                                                                          : 0;
        case Useless::Behavior: return settings.behaviorSelectedIndex;
        case Useless::Graphics: return engine::Quality::Level();
        default: return 0;
    }
}

}  // namespace Tarmavion
