#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace Tarmavion {

/// A point of an AI driver's route.
class Traxvel_Waypoint final : public engine::Component {
public:
    float targetSpeed = 240.0f;  ///< km/h
    float radius = 20.0f;        ///< metres; within it the waypoint counts as reached
};

/// A route that loops through the waypoints below its object.
class Traxvel_AIWaypointsContainer final : public engine::Component {
public:
    std::vector<engine::Ref<Traxvel_Waypoint>> waypoints;

    void FetchAllWaypoints();

private:
    void OnCreate() override { FetchAllWaypoints(); }
};

/// Slows the AI drivers near it. They find it by the collider on its object.
class Traxvel_AIBrakeZone final : public engine::Component {
public:
    float targetSpeed = 50.0f;  ///< km/h
    float distance = 100.0f;    ///< metres
};

/// Keeps brake zones out of the way of rays.
class Traxvel_AIBrakeZonesContainer final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> brakeZones;

private:
    void OnCreate() override;
};

}  // namespace Tarmavion
