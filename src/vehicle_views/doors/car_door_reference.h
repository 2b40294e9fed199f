#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace Tarmavion {

class Traxvel_DetachablePart;

/// The value is the door's bit number in a door mask, which other players are sent.
enum class CarDoorType {
    Hood,
    FrontLeftDoor,  ///< the driver's
    FrontRightDoor,
    RearLeftDoor,
    RearRightDoor,
    Trunk,
    Custom1,
    Custom2,
    Custom3,
    Custom4,
};

constexpr int DoorBit(CarDoorType type) {
    return 1 << (static_cast<int>(type) & 31);
}

/// Swings one openable part of a car. Only commands given through `CarRoot` are announced.
class CarDoorReference final : public engine::Component {
public:
    CarDoorType doorType = CarDoorType::Hood;
    std::string displayName;
    engine::Ref<engine::Object> rotationTarget;  ///< its own object when unset
    engine::Vec3 closedLocalEuler{0.0f}, openLocalEuler{0.0f};
    float animationDuration = 0.18f;  ///< seconds; creation sets it by the door's type
    /// Carried along, though they stand elsewhere in the tree.
    std::vector<engine::Ref<engine::Object>> moveWithDoor;

    CarDoorType DoorType() const { return doorType; }
    const std::string& DisplayName() const;
    /// The commanded state, from the moment the swing begins.
    bool IsOpen() const { return isOpen; }

    /// True when that changed the state. `instant` also ends a swing that is under way.
    bool SetOpen(bool open, bool instant);
    void Toggle(bool instant) { SetOpen(!isOpen, instant); }

private:
    struct Carried {
        engine::Ref<engine::Object> object;
        engine::Pose inDoor;
    };

    void OnCreate() override;
    void OnFrame() override;

    engine::Object& Target() const { return rotationTarget ? *rotationTarget : Owner(); }
    void Show();

    bool isOpen = false;
    float animationProgress = 1.0f;  ///< 1 at rest
    engine::Quat fromRotation, toRotation;
    std::vector<Carried> carried;
    engine::Ref<Traxvel_DetachablePart> panel;
    bool loose = false;  ///< after a crash, physics alone moves it until it is repaired
};

}  // namespace Tarmavion
