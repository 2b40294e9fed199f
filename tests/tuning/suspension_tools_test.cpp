/*
 * Drives the suspension and customization setters against a four-wheeled test car and reads the
 * results back from its wheel colliders and controller fields. Each test starts from the fixture's
 * fresh car, with the left wheel of an axle at the even index. Setters are called first and the
 * physics components are then read directly, so a setter that only updated the controller would
 * fail. The last test goes through stored preferences instead, saving and loading under keys built
 * from the owner's name.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "support/world_test.h"
#include "tuning/customization/traxvel_customization.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "tuning/wheeled_car_fixture.h"

namespace Tarmavion {
namespace {

using namespace testing;
using S = SuspensionTuningUtility;
using C = Traxvel_Customization;

class SuspensionTools : public support::WorldTest {
protected:
    WheeledCar car;
};

TEST_F(SuspensionTools, ASpringChangeScalesTheAxleDampersByTheRootOfTheRatio) {
    // Doubling 35,000 to 70,000 multiplies the 2,000 damper by the root of 2, giving about 2,828;
    // the rest position stays as it was.
    S::SetFrontSpringForce(car.get(), 70000.0f);
    for (int wheel : {0, 1}) {
        EXPECT_EQ(car.Physics(wheel).suspensionSpring.spring, 70000.0f);
        EXPECT_NEAR(car.Physics(wheel).suspensionSpring.damper, 2000.0f * std::sqrt(2.0f), 0.1f);
        EXPECT_EQ(car.Physics(wheel).suspensionSpring.targetPosition, 0.5f);
    }
    EXPECT_EQ(car.Physics(2).suspensionSpring.spring, 30000.0f);

    // A negative force is stored as 0, and the damper keeps its 1,800 because scaling it by the
    // root of a zero ratio would wipe it out.
    S::SetRearSpringForce(car.get(), -5.0f);
    EXPECT_EQ(car.Physics(3).suspensionSpring.spring, 0.0f);
    EXPECT_EQ(car.Physics(3).suspensionSpring.damper, 1800.0f);
}

TEST_F(SuspensionTools, AnOffsetPushesEachWheelOutwardAndBackAgain) {
    S::SetRearWheelOffset(car.get(), 0.05f);
    EXPECT_FLOAT_EQ(car.X(2), -0.85f);
    EXPECT_FLOAT_EQ(car.X(3), 0.85f);
    EXPECT_EQ(car.X(0), -0.8f);
    // The offset is measured from the original hub position and not added to the last one, so 0
    // brings the wheels back to 0.8.
    S::SetRearWheelOffset(car.get(), 0.0f);
    EXPECT_FLOAT_EQ(car.X(2), -0.8f);
    EXPECT_FLOAT_EQ(car.X(3), 0.8f);
}

TEST_F(SuspensionTools, TheSteeringLockIsClampedAndTheCurveIsThisCarsOwn) {
    car->turningType = CarSetup::SteeringType::Curve;
    const engine::SharedCurve shared = engine::MakeCurve({{0, 40, 0, 0}, {200, 10, 0, 0}});
    // The car is handed the shared curve itself, so the setter has to put a copy in its place
    // before changing the first key; the second key keeps its 10 degrees.
    car->steerAngleCurve = shared;
    S::SetMaximumSteeringAngle(car.get(), 120.0f);
    EXPECT_EQ(S::GetMaximumSteeringAngle(car.get()), 90.0f);
    EXPECT_EQ(car->steerAngleCurve->Keys()[1].value, 10.0f);
    // Another car following the same preset keeps its lock.
    EXPECT_EQ(shared->Keys()[0].value, 40.0f);

    car->turningType = CarSetup::SteeringType::Simple;
    // In simple mode the lock is a plain field with a lower limit of 1, while the upper limit of
    // 90 was shown on the curve above.
    S::SetMaximumSteeringAngle(car.get(), 0.0f);
    EXPECT_EQ(car->txOrgSteerAngle, 1.0f);
    EXPECT_EQ(S::GetMaximumSteeringAngle(car.get()), 1.0f);
    EXPECT_EQ(S::GetMaximumSteeringAngle(nullptr), 0.0f);
}

TEST_F(SuspensionTools, TheCustomizationSettersClampWhereTheyShould) {
    struct Case {
        std::function<void(float)> set;
        std::function<float()> read;
        float given, expected;
    };
    Traxvel_CarControllerV3* c = car.get();
    const std::vector<Case> cases{
        {[c](float v) { C::AssignMaximumSpeed(c, v); }, [c] { return c->maxspeed; }, 5, 10},
        {[c](float v) { C::AssignMaximumSpeed(c, v); }, [c] { return c->maxspeed; }, 400.5f, 400},
        {[c](float v) { C::AssignMaximumTorque(c, v); }, [c] { return c->maxEngineTorque; }, 49,
         50},
        {[c](float v) { C::AssignMaximumBrake(c, v); }, [c] { return c->brakeTorque; }, -1, 0},
        {[c](float v) { C::AssignMaximumBrake(c, v); }, [c] { return c->brakeTorque; }, 60000,
         50000},
        {[c](float v) { C::AssignFrontSuspensionsDistances(c, v); },
         [this] { return car.Physics(1).suspensionDistance; }, 0.01f, 0.05f},
        {[c](float v) { C::AssignFrontSuspensionsDistances(c, v); },
         [this] { return car.Physics(1).suspensionDistance; }, 0.011f, 0.011f},
        {[c](float v) { C::AssignFrontSuspensionsTargetPos(c, v); },
         [this] { return car.Physics(0).suspensionSpring.targetPosition; }, -0.2f, 1.0f},
        {[c](float v) { C::AssignFrontSuspensionsTargetPos(c, v); },
         [this] { return car.Physics(0).suspensionSpring.targetPosition; }, 0.3f, 0.7f},
        {[c](float v) { C::AssignFrontSuspensionsTargetPos(c, v); },
         [this] { return car.Physics(0).suspensionSpring.targetPosition; }, 1.5f, 0.0f},
    };
    // The cases share one car and run in order, each overwriting the last value. Distance has no
    // ordinary clamp: 0.01 is replaced by 0.05, yet 0.011 is kept. The target position is clamped
    // to 0..1 and stored inverted, so 0.3 becomes 0.7 and 1.5 becomes 0.
    for (const Case& item : cases) {
        item.set(item.given);
        EXPECT_FLOAT_EQ(item.read(), item.expected) << item.given;
    }
}

TEST_F(SuspensionTools, AnAxleDamperWritesTheLeftWheelsRecordToBoth) {
    // The right wheel is made to differ in all three values, which shows that the left wheel's
    // whole record is copied over it and not just the new damper.
    car.Physics(1).suspensionSpring = {50000, 3000, 0.9f};
    C::AssignFrontSuspensionsSpringDamper(car.get(), 2500.0f);
    EXPECT_EQ(car.Physics(1).suspensionSpring, (engine::SuspensionSpring{35000, 2500, 0.5f}));
    EXPECT_EQ(car.Physics(2).suspensionSpring.damper, 1800.0f);
}

TEST_F(SuspensionTools, StoredStatsLoadThroughTheClampsAndBiasedIsNotRead) {
    C::LoadStats(car.get());
    EXPECT_EQ(car->maxspeed, 240.0f);

    // Saving does not limit the value; 450 comes back as 400 because the load goes through the
    // setter's clamp.
    car->maxspeed = 450.0f;
    car->tyreTypeChoise = CarSetup::WheelType::BIASED;
    C::SaveStats(car.get());
    const std::string name = car->Owner().Name();
    EXPECT_EQ(preferences.GetString(name + "_DrivetrainMode"), "BIASED");
    // The fallback of 7 tells a stored 0 from a key that was never written.
    EXPECT_EQ(preferences.GetInt(name + "Turbo", 7), 0);
    // Changed after the save, so a load that did read the stored BIASED would overwrite AWD and
    // fail below.
    car->tyreTypeChoise = CarSetup::WheelType::AWD;
    preferences.SetFloat(name + "_RearSuspensionsDistance", 0.01f);
    C::LoadStats(car.get());
    EXPECT_EQ(car->maxspeed, 400.0f);
    EXPECT_EQ(car->tyreTypeChoise, CarSetup::WheelType::AWD);
    EXPECT_EQ(car.Physics(3).suspensionDistance, 0.05f);

    C::AssignMaximumSpeed(nullptr, 100.0f);
    support::ExpectError("Vehicle is missing!");
}

}  // namespace
}  // namespace Tarmavion
