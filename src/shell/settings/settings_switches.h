#pragma once

#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "shell/preferences/switch_preferences.h"

/// Toggles that show and set a saved on/off choice. They store nothing themselves.
namespace Tarmavion {

class PreferenceToggle : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> toggle;     ///< when unset, that of its own object
    engine::Ref<engine::ui::Label> stateLabel;  ///< says "on" or "off"; optional

protected:
    PreferenceToggle(bool (*get)(), void (*set)(bool), engine::Signal<bool>& changed)
        : get(get), set(set), changed(changed) {}

    void OnEnable() override;
    virtual void Refresh(bool on);

    engine::Subscriptions subscriptions;

private:
    void OnDisable() override { subscriptions.Clear(); }

    bool (*get)();
    void (*set)(bool);
    engine::Signal<bool>& changed;
};

template <class Preference>
class ToggleOf final : public PreferenceToggle {
public:
    ToggleOf() : PreferenceToggle(Preference::Enabled, Preference::Set, Preference::Changed()) {}
};

using GradualPedalsToggle = ToggleOf<GradualPedalsPreference>;
using PostEffectsToggle = ToggleOf<PostEffectsPreference>;
using VehicleScratchesToggle = ToggleOf<PaintScratchesPreference>;

/// Also works as a pair of buttons, with an object to show for each state. All are optional.
class DriverBodyVisibilityToggle final : public PreferenceToggle {
public:
    DriverBodyVisibilityToggle()
        : PreferenceToggle(DriverBodyVisibility::Visible, DriverBodyVisibility::Set,
                           DriverBodyVisibility::Changed) {}

    engine::Ref<engine::ui::Button> showButton, hideButton;
    engine::Ref<engine::Object> onIndicator, offIndicator;

    void ToggleVisibility() { DriverBodyVisibility::Toggle(); }

private:
    void OnEnable() override;
    void Refresh(bool on) override;
};

}  // namespace Tarmavion
