/*
 * Runs the parking radar, its beeper and the target marker against real colliders and objects.
 * Scan takes the car, its body and a footprint, fills the sensor rows and sets the beeper to match
 * the nearest obstacle. The marker is placed once and then adjusts itself each frame to the
 * driver's distance.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "modes/shared/parking_vehicle_footprint.h"
#include "modes/training/parking_sensor_audio.h"
#include "modes/training/parking_target_marker.h"
#include "modes/training/parking_training_radar.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class ParkingAids : public support::WorldTest {
protected:
    Object& Car(Vec3 position) {
        Object& car = Object::Create("Car");
        car.SetWorldPose({position, {}});
        body = &car.Add<RigidBody>();
        // A kinematic body is not pulled down by gravity, so the car stays exactly where a test
        // puts it.
        body->SetKinematic(true);
        car.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
        return car;
    }

    RigidBody* body = nullptr;
};

TEST_F(ParkingAids, TheRadarLightsTheLaneFacingAWallAndTheBeeperSpeedsUp) {
    Object& car = Car({0, 0, 0});
    Object& wall = Object::Create("Wall");
    // The sum is the car's half length 2.2, a gap of 1.0 and half the wall's thickness. The wall's
    // near face is thus at 3.2.
    wall.SetWorldPose({{0, 1, 2.2f + 1.0f + 0.5f}, {}});
    wall.Add<BoxCollider>(Vec3(10, 2, 1));
    Object::Create("Floor").Add<BoxCollider>(Vec3(40, 0.2f, 40), Vec3(0, -0.1f, 0));

    Object& panel = Object::Create("Radar");
    panel.Add<ui::Box>();
    ParkingTrainingRadar& radar = panel.Add<ParkingTrainingRadar>();
    Object& speaker = Object::Create("Beeper");
    speaker.Add<AudioSource>();
    radar.beeper = speaker.Add<ParkingSensorAudio>();
    Frames(2);

    // Measured once and reused for every scan, although the car is moved in between.
    const Bounds footprint = Career::ParkingVehicleFootprint::Measure(car, body);
    radar.Scan(car, body, footprint);
    EXPECT_EQ(radar.Sensors().front[1], 2);  // a metre and a bit ahead: two amber rows
    EXPECT_EQ(radar.Sensors().rear, (std::array<int, 3>{0, 0, 0}));  // the floor is no obstacle
    EXPECT_TRUE(radar.beeper->Enabled());
    EXPECT_GT(radar.beeper->Interval(), 0.2f);

    // The front is now at 1.2 + 2.2 = 3.4, already 0.2 past the wall's face. Overlapping must read
    // as the closest level and not as nothing found.
    car.SetWorldPose({{0, 0, 1.2f}, {}});
    radar.Scan(car, body, footprint);
    EXPECT_EQ(radar.Sensors().front[1], 3);
    EXPECT_TRUE(radar.beeper->Continuous());

    // The front is at -5.8, 9 from the wall and out of range, so the beeper is disabled and not
    // just slowed.
    car.SetWorldPose({{0, 0, -8.0f}, {}});
    radar.Scan(car, body, footprint);
    EXPECT_EQ(radar.Sensors().front[1], 0);
    EXPECT_FALSE(radar.beeper->Enabled());
}

TEST_F(ParkingAids, TheMarkerGrowsAndRisesForAFarDriver) {
    Object& marker = Object::Create("Marker");
    marker.SetLocalScale(Vec3(0.5f));
    ParkingTargetMarker& pin = marker.Add<ParkingTargetMarker>();
    // With bob at zero the height can be compared with the exact value 2.3.
    pin.bob = 0.0f;
    Object& driver = Object::Create("Driver");
    const Vec3 bay{5, 0, 5};

    driver.SetWorldPose({bay + Vec3(10, 0, 0), {}});
    pin.Place(bay, &driver);
    EXPECT_EQ(marker.LocalScale(), Vec3(0.5f));
    EXPECT_NEAR(marker.Position().y, 2.3f, 1e-5f);

    driver.SetWorldPose({bay + Vec3(0, 0, 80), {}});
    // Place is not called again: one frame is enough for the marker to notice the driver 80 away.
    // It grows from 0.5 to 1.5 and rises by 1.8.
    Frames(1);
    EXPECT_NEAR(marker.LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(marker.Position().y, 2.3f + 1.8f, 1e-5f);

    pin.SetVisible(false);
    EXPECT_FALSE(marker.ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion
