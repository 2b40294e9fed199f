#pragma once

#include <functional>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/per_run.h"

/// What the simulation needs of the modules above it, which show and dress the player's car.
namespace Tarmavion {

class Traxvel_CarControllerV3;

/// The base of the camera that follows the player's car.
class PlayerCamera : public engine::Component {
public:
    /// Each camera raises it with its own object when it is enabled.
    static inline engine::Signal<engine::Object&> OnTraxvelCameraSpawned;

    bool TPSAutoFocus = true;  ///< the view from behind fits itself to what it shows

    virtual void SetTarget(Traxvel_CarControllerV3& player) = 0;
    virtual void DetachTarget() = 0;
    /// Goes on to the next view.
    virtual void ChangeCamera() = 0;
    /// Eases the view from behind to fit the car. The caller runs it on a component of its own.
    virtual engine::Routine ProcessAutoFocus() = 0;
    /// The same for two objects together, such as a trailer and what tows it.
    virtual engine::Routine ProcessAutoFocus(engine::Ref<engine::Object> first,
                                             engine::Ref<engine::Object> second) = 0;
};

/// The base of the on-screen dashboard.
class PlayerDashboard : public engine::Component {
public:
    enum class DisplayType { Full, Customization, TopButtonsOnly, Off };

    DisplayType displayType = DisplayType::Full;

    virtual void AssignDisplayType(DisplayType type) = 0;
};

/// Where start-up plugs in the loading of a car's saved customization.
struct CustomizationHook {
    static CustomizationHook& Current() { return engine::PerRun<CustomizationHook>(); }

    std::function<void(Traxvel_CarControllerV3&)> LoadStats;
};

}  // namespace Tarmavion
