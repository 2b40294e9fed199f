#pragma once

#include <optional>

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// A control that each click turns on or off.
class Toggle final : public Control {
public:
    Ref<Graphic> onGraphic;  ///< fades in while it is on
    Ref<Box> knob;           ///< slides to the right end of its parent while it is on
    Signal<bool> changed;

    bool IsOn() const { return on; }
    void SetOn(bool value);
    void SetOnSilently(bool value) { on = value; }

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnPointerClick(PointerEvent& event) override;

    bool on = false;
    std::optional<float> travel;  ///< 0 is shown off, 1 on; unset until it is first shown
};

}  // namespace engine::ui
