/*
 * Checks how saved physics figures and loadouts travel between their stored records and a car.
 * Tuned captures the fixture car's own figures and alters a few, ApplyPhysics writes the record to
 * the car, and the tests read the result from the wheels and the controller. The cases differ in
 * the record's flags, in whether the car is under external control, and in figures that are out of
 * range or not numbers.
 */
#include <gmock/gmock.h>

#include <limits>

#include "support/world_test.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"
#include "tuning/suspension/suspension_tuning_utility.h"
#include "tuning/wheeled_car_fixture.h"

namespace Tarmavion {
namespace {

using namespace testing;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;
using Physics = QRX::UserData::UserDataPhysicsTuning;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class CustomizationData : public support::WorldTest {
protected:
    // Starts from a capture, so the fields not set here hold what the car has at the moment of the
    // call, including anything an earlier ApplyPhysics left on it.
    Physics Tuned() {
        Physics record = Adapter::CapturePhysics(*car.get());
        record.frontSuspensionSpring = 70000.0f;
        record.frontSuspensionDamper = 2600.0f;
        record.rearWheelOffset = 0.05f;
        record.steeringAngle = 50.0f;
        record.maximumSpeed = 500.0f;
        record.drivetrainMode = "BIASED";
        record.abs = false;
        return record;
    }

    WheeledCar car;
};

TEST_F(CustomizationData, ARecordAppliesInOrderSoTheStoredDampersStand) {
    const Physics record = Tuned();
    Adapter::ApplyPhysics(car.get(), &record);
    EXPECT_EQ(car.Physics(1).suspensionSpring.spring, 70000.0f);
    // The stored damper must survive the setting of the spring, whichever figures the car had
    // before.
    EXPECT_EQ(car.Physics(1).suspensionSpring.damper, 2600.0f);
    // The wheel stands at 0.8 by default and the offset of 0.05 moves it outwards.
    EXPECT_FLOAT_EQ(car.X(3), 0.85f);
    EXPECT_EQ(SuspensionTuningUtility::GetMaximumSteeringAngle(car.get()), 50.0f);
    // The 500 asked for is held to 400.
    EXPECT_EQ(car->maxspeed, 400.0f);
    EXPECT_EQ(car->tyreTypeChoise, CarSetup::WheelType::BIASED);
    EXPECT_FALSE(car->ABS);
    // Capturing gives the offset back, not the wheel's position of 0.85, so a record can be
    // applied again without the wheel creeping outwards.
    EXPECT_EQ(Adapter::CapturePhysics(*car.get()).rearWheelOffset, 0.05f);
}

TEST_F(CustomizationData, FlagsAndDrivetrainNamesDecideWhatIsApplied) {
    Physics record = Tuned();
    // This flag holds back the wheel offset, so X stays 0.8, but not the spring, which still
    // becomes 70000.
    record.hasSuspensionPanelValues = false;
    // Mode names are matched by case: "biased" is unknown and the car keeps RWD.
    record.drivetrainMode = "biased";
    Adapter::ApplyPhysics(car.get(), &record);
    EXPECT_EQ(car.X(3), 0.8f);
    EXPECT_EQ(car->tyreTypeChoise, CarSetup::WheelType::RWD);
    EXPECT_EQ(car.Physics(0).suspensionSpring.spring, 70000.0f);

    record = Tuned();
    // Switches the whole record off, so the 90000 below is ignored and the 70000 applied earlier
    // stands.
    record.hasValues = false;
    record.frontSuspensionSpring = 90000.0f;
    Adapter::ApplyPhysics(car.get(), &record);
    EXPECT_EQ(car.Physics(0).suspensionSpring.spring, 70000.0f);
    // A null record or a null car is simply ignored; these two calls need only return.
    Adapter::ApplyPhysics(car.get(), nullptr);
    Adapter::ApplyPhysics(nullptr, &record);
}

TEST_F(CustomizationData, AnotherPlayersFiguresAreSkippedWhenNotNumbersAndHeldToTheScreen) {
    car->AssignExternalControl(true);
    Physics record = Tuned();
    record.frontCamber = NaN;
    // Infinity is skipped like NaN, not held to the upper limit: the rear spring keeps its 30000,
    // while the finite 1.0e9 in front comes down to 100000.
    record.rearSuspensionSpring = std::numeric_limits<float>::infinity();
    record.frontSuspensionSpring = 1.0e9f;
    // Held to an offset of 0.1, which puts the wheel at 0.9.
    record.rearWheelOffset = 5.0f;
    record.steeringAngle = 89.0f;
    record.maximumTorque = NaN;
    car->maxEngineTorque = 400.0f;
    Adapter::ApplyPhysics(car.get(), &record);
    EXPECT_EQ(car.Wheel(0).camber, 0.0f);
    EXPECT_EQ(car.Physics(2).suspensionSpring.spring, 30000.0f);
    EXPECT_EQ(car.Physics(0).suspensionSpring.spring, 100000.0f);
    EXPECT_FLOAT_EQ(car.X(3), 0.9f);
    EXPECT_EQ(SuspensionTuningUtility::GetMaximumSteeringAngle(car.get()), 60.0f);
    EXPECT_EQ(car->maxEngineTorque, 400.0f);
}

TEST_F(CustomizationData, LoadoutsConvertBothWaysWithoutRangeChecks) {
    Traxvel_CustomizationLoadout picked;
    picked.paint = {0.2f, 0.4f, 0.6f, 1.0f};
    // The numbers from here on all differ, so two fields swapped in either conversion would show
    // in the round trip.
    picked.spoiler = 7;
    picked.siren = 1;
    picked.wheel = 2;
    picked.engineLevel = 3;
    picked.handlingLevel = 4;
    picked.brakeLevel = 5;
    const auto record = Adapter::FromControllerLoadout(&picked);
    EXPECT_TRUE(record.hasLoadout);
    EXPECT_EQ(Adapter::ToControllerLoadout(&record), picked);
    EXPECT_FALSE(Adapter::FromControllerLoadout(nullptr).hasLoadout);
    EXPECT_EQ(Adapter::ToControllerLoadout(nullptr), Traxvel_CustomizationLoadout{});
}

}  // namespace
}  // namespace Tarmavion
