#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "vehicle_views/doors/car_door_reference.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Answers for all the doors of one car. Each command returns whether it changed any of them.
class CarRoot final : public engine::Component {
public:
    engine::Ref<Traxvel_CarControllerV3> carController;
    std::vector<engine::Ref<CarDoorReference>> doors;
    bool closeAllOnEnable = true;

    /// Once for each command that changed a door, after all of them have been told.
    engine::Signal<CarRoot&> DoorStateChanged;

    /// The enabled root of a car, or null.
    static CarRoot* For(const Traxvel_CarControllerV3* vehicle);

    Traxvel_CarControllerV3* CarController() const;
    const std::vector<engine::Ref<CarDoorReference>>& Doors() const { return doors; }

    int OpenMask() const;
    int AvailableMask() const;
    bool HasDoor(CarDoorType type) const { return AvailableMask() & DoorBit(type); }
    bool IsOpen(CarDoorType type) const { return OpenMask() & DoorBit(type); }

    bool SetOpen(CarDoorType type, bool open, bool instant) {
        return Command(DoorBit(type), open ? everyDoor : 0, instant);
    }
    bool Toggle(CarDoorType type, bool instant) { return SetOpen(type, !IsOpen(type), instant); }
    bool SetAllOpen(bool open, bool instant) {
        return ApplyOpenMask(open ? everyDoor : 0, instant);
    }
    bool CloseAll(bool instant) { return SetAllOpen(false, instant); }
    bool ApplyOpenMask(int mask, bool instant) { return Command(everyDoor, mask, instant); }

private:
    static constexpr int everyDoor = ~0;

    void OnEnable() override;
    void OnDisable() override;

    bool Command(int chosenMask, int openMask, bool instant);

    const Traxvel_CarControllerV3* registeredKey = nullptr;  ///< only ever compared
};

}  // namespace Tarmavion
