#pragma once

#include <string>

#include "engine/scene/object.h"
#include "tuning/customization/traxvel_customization_loadout.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_VehicleUpgrade_PaintManager;
class Traxvel_VehicleUpgrade_WheelManager;
class Traxvel_VehicleUpgrade_UpgradeManager;
class Traxvel_VehicleUpgrade_SpoilerManager;
class Traxvel_VehicleUpgrade_SirenManager;

/// A car's customization kit: holds what it has picked and, each time the car is enabled, has its
/// managers (paint, wheels, grades, spoilers, sirens) put the saved picks on it.
class Traxvel_CustomizationApplier final : public engine::Component {
public:
    /// When set, the car's id for its picks, and the key of the older preference that held them.
    std::string saveFileName;
    bool autoLoadLoadout = true;
    Traxvel_CustomizationLoadout loadout;

    void LoadLoadout();
    void SaveLoadout();

    // Found among the active objects at and below this one, and kept once found
    Traxvel_CarControllerV3* CarController() const;
    Traxvel_VehicleUpgrade_PaintManager* PaintManager() const;
    Traxvel_VehicleUpgrade_WheelManager* WheelManager() const;
    Traxvel_VehicleUpgrade_UpgradeManager* UpgradeManager() const;
    Traxvel_VehicleUpgrade_SpoilerManager* SpoilerManager() const;
    Traxvel_VehicleUpgrade_SirenManager* SirenManager() const;

private:
    void OnCreate() override;
    void OnEnable() override;

    template <class T>
    T* Cached(engine::Ref<T>& cache) const;

    mutable engine::Ref<Traxvel_CarControllerV3> _carCtrl;
    mutable engine::Ref<Traxvel_VehicleUpgrade_PaintManager> _paintHandler;
    mutable engine::Ref<Traxvel_VehicleUpgrade_WheelManager> _wheelHandler;
    mutable engine::Ref<Traxvel_VehicleUpgrade_UpgradeManager> _upgradeHandler;
    mutable engine::Ref<Traxvel_VehicleUpgrade_SpoilerManager> _spoilerHandler;
    mutable engine::Ref<Traxvel_VehicleUpgrade_SirenManager> _sirenHandler;
};

}  // namespace Tarmavion
