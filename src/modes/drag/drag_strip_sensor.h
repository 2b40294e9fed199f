#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
}

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace Tarmavion::DragRacing {

class DragStripController;

enum class SensorKind : int { PreStage = 0, Stage = 1, Start = 2, Finish = 3 };

/// A trigger box across one lane of the drag strip: the pre-stage and stage boxes keep the cars
/// standing in them, the start and finish boxes tell the strip when a car crosses their line. Its
/// object carries the box collider, which it makes a trigger.
class DragStripSensor final : public engine::Component {
public:
    static constexpr int Room = 8;

    engine::Ref<DragStripController> controller;
    int laneIndex = 0;
    SensorKind kind = SensorKind::PreStage;

    /// The latest car to enter that is still inside and on, or none.
    Traxvel_CarControllerV3* FirstVehicle();

private:
    void OnCreate() override;
    void OnDisable() override { occupants.clear(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::vector<engine::Ref<engine::Collider>> occupants;
};

}  // namespace Tarmavion::DragRacing
