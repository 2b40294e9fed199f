#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Implemented by a car's component that shows its lamp switches only now and then.
class RefreshableLamps {
public:
    /// Shows the switches as they stand now.
    virtual void RefreshNow() = 0;

protected:
    ~RefreshableLamps() = default;
};

/// Keeps every car that a menu shows parked, dark and silent.
class MenuCarFreezer final : public engine::Component {
public:
    bool muteAudio = true;

    /// Freezes every car of the scene, inactive ones included.
    void FreezeAllCars();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void FreezeActiveVehicle();
    void Freeze(Traxvel_CarControllerV3& vehicle) const;

    engine::Ref<Traxvel_CarControllerV3> frozenVehicle;
    engine::Subscription vehicleChanges;
};

}  // namespace Tarmavion
