/*
 * On creation, a route replaces its waypoint list with those found below its object, inactive ones
 * included, and listed brake zones change layer.
 */
#include "vehicle_sim/ai/route.h"

#include "engine/scene/object.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_AIWaypointsContainer::FetchAllWaypoints() {
    const auto all = Owner().GetAllInChildren<Traxvel_Waypoint>(Inactive::Include);
    waypoints.assign(all.begin(), all.end());
}

void Traxvel_AIBrakeZonesContainer::OnCreate() {
    for (const Ref<Object>& zone : brakeZones) {
        if (zone) zone->SetLayer(Layers::IgnoreRaycast);
    }
}

}  // namespace Tarmavion
