#pragma once

#include <map>

#include "engine/scene/component.h"

/// Triggers that act on each car that drives into them.
namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Fills a car's tank for as long as it stands inside.
class Traxvel_FuelStation final : public engine::Component {
public:
    float refillSpeed = 1.0f;  ///< tank units a second, for each of the car's colliders inside

private:
    void OnTriggerStay(engine::Collider& other) override;
};

/// Repairs a car as it enters.
class Traxvel_RepairStation final : public engine::Component {
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Holds a car back with a drag that grows with its speed.
class Traxvel_SpeedLimiter final : public engine::Component {
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::map<engine::Ref<Traxvel_CarControllerV3>, float> baseDrag;  ///< of each car inside
};

/// Moves a car to a spawn point.
class Traxvel_Teleporter final : public engine::Component {
public:
    engine::Ref<engine::Object> spawnPoint;

private:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarmavion
