/*
 * Places cars directly into the proving ground's zones, lets the simulation run and reads the
 * effect from the cars, tyres and rigid bodies. Several tests use a second car to show that a zone
 * treats its visitors separately. Positions come from the shared Places table, so offsets are
 * relative to each zone.
 */
#include "proving_ground_test.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;

class Zones : public ProvingGround {
protected:
    /// The AI's car, without its driver.
    static Car& OtherCar() {
        Car& other = Named<Car>("AI Car");
        // Without this the signals zeroed next could be set again by whatever controls the car.
        other.canControl = false;
        other.throttleSignal = other.steerSignal = 0.0f;
        return other;
    }
};

TEST_F(Zones, TheSpeedLimiterSlowsEachCarAndGivesEachItsOwnDampingBack) {
    Car& other = OtherCar();
    const float ownDamping = car->Rigid().LinearDamping();
    // The two cars need different damping, otherwise a zone that gave one car's value to the other
    // could go unnoticed.
    other.Rigid().SetLinearDamping(0.2f);
    Put(*car, Places::SpeedLimiter + Vec3(-2.0f, 0.0f, -24.0f), 80.0f);
    Put(other, Places::SpeedLimiter + Vec3(2.0f, 0.0f, -26.0f), 80.0f);
    game.Advance(1.5);
    EXPECT_LT(car->speed, 35.0f);
    EXPECT_LT(other.speed, 35.0f);

    Put(*car, Places::Start);
    Put(other, Places::SkidPad);
    game.Advance(0.2);
    // The comparison is exact, so the stored value must come back untouched, not be worked out
    // again.
    EXPECT_EQ(car->Rigid().LinearDamping(), ownDamping);
    EXPECT_EQ(other.Rigid().LinearDamping(), 0.2f);
}

TEST_F(Zones, TheRepairStationServesACarThatEntersWhileAnotherStandsInIt) {
    Put(OtherCar(), Places::RepairStation + Axis::Left * 2.0f);
    // The first car has to be inside before the second arrives, so that the station is already
    // occupied on entry.
    game.Advance(0.2);
    car->RearLeftTyreCollider->ProcessDeflate();
    Put(*car, Places::RepairStation + Axis::Right * 2.0f);
    game.Advance(0.2);
    EXPECT_FALSE(car->RearLeftTyreCollider->txDeflated);
}

TEST_F(Zones, TheFuelStationFillsTheTankAndTheTeleporterReturnsToTheStart) {
    car->fuelTank = 5.0f;
    Put(*car, Places::FuelStation);
    EXPECT_TRUE(game.AdvanceUntil([&] { return car->fuelTank > car->fuelTankCapacity - 0.1f; }));

    Put(*car, Places::Teleporter + Axis::Back * 20.0f, 200.0f);
    game.Advance(2.0);
    EXPECT_LT(Distance(Position(), Places::Start), 4.0f);
}

TEST_F(Zones, TheCrashRigsKeepMovingOnTheirHinges) {
    const RigidBody &hammer = Named<RigidBody>("Hammer"), &press = Named<RigidBody>("Press"),
                    &shredder = Named<RigidBody>("Shredder");
    // Measuring begins after ten seconds, which tells motion that lasts from a swing that dies
    // away after the start.
    game.Advance(10.0);
    // The smallest value starts from Infinity so that the first sample replaces it. Starting the
    // largest from zero works because the press stays above height zero.
    float widestSwing = 0.0f, lowest = Infinity, highest = 0.0f;
    for (int frame = 0; frame < 400; ++frame) {
        game.Frames();
        widestSwing = std::max(widestSwing, Angle(hammer.Owner().Up(), Axis::Up));
        lowest = std::min(lowest, press.Position().y);
        highest = std::max(highest, press.Position().y);
    }
    // The tolerance accepts a widest swing between 20 and 70 degrees.
    EXPECT_NEAR(widestSwing, 45.0f, 25.0f);
    EXPECT_LT(Distance(Flat(hammer.Position()), Places::Hammer), 0.1f);
    EXPECT_NEAR(lowest, 1.0f, 0.1f);
    EXPECT_NEAR(highest, 4.6f, 0.1f);
    EXPECT_GT(shredder.AngularVelocity().x, 5.0f);
}

TEST_F(Zones, EachGroundIsKnownToTheTyres) {
    const auto groundAt = [&](Vec3 position) {
        Put(*car, position);
        // Two seconds let the car come to rest on the new ground before its front left wheel is
        // asked what it touches.
        game.Advance(2.0);
        return car->FrontLeftTyreCollider->Ground().groundMaterial->name;
    };
    // Areas are given in plan, so the point's y becomes the world's z and the height goes in
    // between.
    const auto above = [](Vec2 point, float height) { return Vec3(point.x, height, point.y); };
    EXPECT_EQ(groundAt(Places::SkidPad), "Asphalt");
    EXPECT_EQ(groundAt(above(Places::Sand.Center(), 0.0f)), "Sand");
    EXPECT_EQ(groundAt(above(Places::Gravel.Center(), 0.0f)), "Gravel");
    EXPECT_EQ(groundAt(Places::Start + Vec3(20.0f, 0.0f, 170.0f)), "Grass");
    EXPECT_EQ(groundAt(above(Places::Terrain.Min() + 12.0f, 2.0f)), "Grass");
    // Still about the last position above. The grass outside the terrain has the same material
    // name, so only the collider's name proves that the wheel is on the terrain.
    EXPECT_EQ(car->FrontLeftTyreCollider->wheelHit.collider->Owner().Name(), "Terrain");
}

}  // namespace
}  // namespace Tarmavion
