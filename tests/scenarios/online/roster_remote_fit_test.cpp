/*
 * Joins one remote player for each entry in the vehicle roster, drives it once and inspects the
 * car that spawns. The roster count bounds the loop, so a newly added car is covered without a
 * change here. Solidifiable judges the colliders, and the other checks look for parts reached
 * through the car or its root.
 */
#include <gmock/gmock.h>

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/plates/plate_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "scenarios/online/remote_car_test.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/driver/driver_pose_controller.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace Tarmavion;

namespace {

using RosterRemoteFit = support::RemoteCarTest;

// False only for a mesh collider that is neither convex nor a trigger. Wheels and triggers pass
// before the mesh test, so a concave trigger is accepted.
bool Solidifiable(const Collider& collider) {
    if (dynamic_cast<const WheelCollider*>(&collider) || collider.IsTrigger()) return true;
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    return !mesh || mesh->IsConvex();
}

TEST_F(RosterRemoteFit, EveryRosterCarCanBeShownForAnotherPlayer) {
    const int count = TarmavionVehicleRoster::Count();
    // An empty roster would skip the loop and pass without checking a car.
    ASSERT_GT(count, 0);
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(TarmavionVehicleRoster::TryGet(index)->Name());
        // Index 3 joins as 103 and is driven to x = 30, so ids and places stay distinct.
        Remote& remote = Join(100 + index, index);
        Drive(remote, {index * 10.0f, 0, 0}, index);
        ASSERT_TRUE(remote.IsSpawned());
        const Traxvel_CarControllerV3& car = *remote.ActiveVehicle();
        const Object& root = car.Owner();
        // Inactive children are included, so a collider that is switched off is judged too.
        for (const Collider* collider : root.GetAllInChildren<Collider>(Inactive::Include)) {
            EXPECT_TRUE(Solidifiable(*collider)) << collider->Owner().Path();
        }
        EXPECT_TRUE(car.COM);
        EXPECT_NE(CarRoot::For(&car), nullptr);
        EXPECT_FALSE(CarRoot::For(&car)->Doors().empty());
        EXPECT_NE(root.GetInChildren<DriverPoseController>(Inactive::Include), nullptr);
        EXPECT_FALSE(car.AllLights().empty());
        EXPECT_NE(root.GetInChildren<CarPaintManager>(Inactive::Include), nullptr);
        EXPECT_NE(root.GetInChildren<CarWindowTint>(Inactive::Include), nullptr);
        EXPECT_NE(root.Get<PlateZones>(), nullptr);
        EXPECT_NE(root.GetInChildren<PlateManager>(Inactive::Include), nullptr);
        EXPECT_EQ(car.AllWheelColliders().size() >= 4, true);
    }
}

}  // namespace
