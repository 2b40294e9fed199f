/*
 * Checks the wheels one at a time: rest position, steering angle, the ground they report,
 * punctures, damping and camber. Most tests change the ground under the standing car or press a
 * key, let frames run and read the wheel collider. Sheets of other ground are laid after Begin, as
 * they are centred on the car, while terrain goes in through scenery before it.
 */
#include "engine/physics/terrain_collider.h"
#include "test_track.h"
#include "vehicle_sim/helpers/adaptive_damping.h"
#include "vehicle_sim/helpers/camber_controller.h"

using namespace engine;
using namespace Tarmavion;

namespace {

class Wheels : public support::TestTrack {
protected:
    /// A thin sheet of another ground under the car.
    Object& Lay(std::string_view ground) {
        Object& patch = Object::Create("Patch");
        // Centred on the car at ground level, the 0.02 m sheet rises 1 cm above the asphalt, so
        // the wheels meet it first. The caller gets the patch back and can destroy it.
        patch.SetPosition(Position());
        patch.Add<BoxCollider>(Vec3(400.0f, 0.02f, 400.0f))
            .SetMaterial(Content::GroundMaterial(ground));
        return patch;
    }

    Traxvel_WheelCollider& Left() const { return *car->FrontLeftTyreCollider; }
    Traxvel_WheelCollider& Right() const { return *car->FrontRightTyreCollider; }
    static std::string GroundOf(const Traxvel_WheelCollider& wheel) {
        return wheel.Ground().groundMaterial->name;
    }
};

TEST_F(Wheels, RestWhereTheyWereModelledAndSteerTheInnerOneFurther) {
    Begin();
    EXPECT_LT(Distance(Left().wheelModel->Position(), Grid + Vec3(-0.8f, 0.33f, 1.35f)), 0.005f);
    EXPECT_NEAR(Left().WheelCollider().radius, 0.33f, 0.002f);

    // At full right lock of 40 degrees the right wheel is the inner one and turns 46.12, the outer
    // left one 36.84. Toe is added on top, which gives 38.84 for the left. No frame runs in
    // between, so the car's own steering cannot overwrite the angles.
    Left().toe = 2.0f;
    Left().CommitSteering(1.0f, 40.0f);
    Right().CommitSteering(1.0f, 40.0f);
    EXPECT_NEAR(Left().WheelCollider().steerAngle, 36.84f + 2.0f, 0.01f);
    EXPECT_NEAR(Right().WheelCollider().steerAngle, 46.12f, 0.01f);
}

TEST_F(Wheels, SandIsSlowerThanAsphalt) {
    Begin();
    Lay("Sand");
    game.HoldFor(Key::W, 6.0);
    EXPECT_EQ(GroundOf(Left()), "Sand");
    // The lower bound shows that the car does get away on sand; the upper one lies well below what
    // asphalt allows in six seconds.
    EXPECT_GT(car->speed, 20.0f);
    EXPECT_LT(car->speed, 55.0f);
}

TEST_F(Wheels, OnTerrainTheLastPaintedLayerWinsAndABareCellIsAsphalt) {
    // The terrain is 40 m wide and centred on the grid, so its two cells meet at x = 50. The left
    // wheel at 49.2 reads the weights 0.9 and 0.1 and takes the second layer although it is the
    // weaker; the right one at 50.8 reads two zeros.
    auto data = std::make_shared<TerrainData>(TerrainData{.size = {40.0f, 1.0f, 20.0f},
                                                          .heightRows = 2,
                                                          .heightColumns = 2,
                                                          .heights = {0, 0, 0, 0},
                                                          .alphamapWidth = 2,
                                                          .alphamapHeight = 1,
                                                          .layerCount = 2,
                                                          .weights = {0.9f, 0.1f, 0, 0}});
    scenery = [&](Object& top) {
        top.AddChild("Terrain", Grid + Vec3(-20.0f, 0.02f, -10.0f))
            .Add<TerrainCollider>(data)
            .SetMaterial(Content::GroundMaterial("Terrain"));
    };
    Begin();
    EXPECT_EQ(GroundOf(Left()), "Sand");
    EXPECT_EQ(GroundOf(Right()), "Asphalt");
}

TEST_F(Wheels, SpikesFlattenATyreOnceAndARepairInflatesIt) {
    Begin();
    const float radius = Left().WheelCollider().radius;
    Object& spikes = Lay("Spikes");
    game.Advance(1.0);
    // A full second on the spikes must shrink the radius once, from 0.33 to about 0.264. A second
    // puncture would leave 0.64 of it.
    EXPECT_FLOAT_EQ(Left().WheelCollider().radius, 0.8f * radius);
    EXPECT_FLOAT_EQ(Left().WheelCollider().forwardFriction.stiffness, 0.5f);

    // The spikes go first, and three frames pass, so that the repaired tyre is not pierced again.
    spikes.Destroy();
    game.Frames(3);
    Traxvel::Correct();
    game.Frames(3);
    EXPECT_FLOAT_EQ(Left().WheelCollider().radius, radius);
}

TEST_F(Wheels, AdaptiveDampersFollowThePedalsAndCamberTheSteering) {
    Begin();
    car->Owner().Add<AdaptiveDamping>();
    car->Owner().Add<CamberController>();
    // A reference, so each check below reads the damper as it is at that moment.
    const SuspensionSpring& front = Left().WheelCollider().suspensionSpring;
    game.HoldFor(Key::W, 2.5);
    EXPECT_NEAR(front.damper, 1500.0f, 50.0f);
    game.HoldFor(Key::S, 0.5);
    EXPECT_GT(front.damper, 3500.0f);
    game.HoldFor(Key::A, 0.5);
    EXPECT_NEAR(Left().Owner().LocalEulerAngles().z, 10.0f, 1.5f);
}

}  // namespace
