/*
 * Tests the car's number rules without a scene: power to weight, the limits a handling preset puts
 * on a car, reading a setup from a sheet, and the messages about impossible engine speeds. The
 * cases lean on boundaries such as equal limits, reversed ranges and zero weights, where a formula
 * could divide by zero or pick the wrong end.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "vehicle_sim/car/engine_power.h"
#include "vehicle_sim/core/handling_preset.h"
#include "vehicle_sim/helpers/check_up.h"

using namespace engine;
using namespace Tarmavion;

namespace {

TEST(PowerToWeight, FindsThePeakBetweenKeysAndRefusesNonsense) {
    // Torque falls in a line to nothing at 8000 rpm, so power peaks at 4000.
    const Curve falling = Curve::Linear({{0, 400}, {8000, 0}});
    // The keys lie only at 0 and 8000 rpm, where power is 0, so the peak at 4000 with a torque of
    // 200 is found only by looking between them.
    EXPECT_NEAR(PowerToWeight(&falling, 800, 7000, 2000), 200 * 4000 / 7023.5f / 2, 0.01f);
    // With the range ending at 2000 rpm the peak is out of reach, and the best value is at the
    // upper end, where torque is 300.
    EXPECT_NEAR(PowerToWeight(&falling, 800, 2000, 1000), 300 * 2000 / 7023.5f, 0.01f);

    EXPECT_EQ(PowerToWeight(nullptr, 800, 7000, 1000), 0.0f);
    EXPECT_EQ(PowerToWeight(&falling, 800, 7000, 0), 0.0f);
    EXPECT_EQ(PowerToWeight(&falling, 7000, 800, 1000), 0.0f);
    EXPECT_EQ(PowerToWeight(&falling, 800, Infinity, 1000), 0.0f);
}

TEST(HandlingPreset, NarrowsACarsValuesAndAFloorAboveItsCeilingWins) {
    HandlingPreset preset;
    preset.turningType = CarSetup::SteeringType::Simple;
    preset.steeringSensitivityCeiling = 0.8f;
    // The floor of 0.9 lies above the ceiling of 0.2, so the floor has to be applied last for 0.9
    // to come out.
    preset.counterSteeringFloor = 0.9f;
    preset.counterSteeringCeiling = 0.2f;
    CarSetup car{.antiRollFrontHorizontal = 500, .antiRollRearHorizontal = 3000};
    const SharedCurve ownCurve = car.steerAngleCurve;

    preset.ApplyTo(car);
    EXPECT_EQ(car.steeringSensitivityFactor, 0.8f);
    EXPECT_EQ(car.counterSteeringFactor, 0.9f);
    EXPECT_EQ(car.antiRollFrontHorizontal, 1000.0f);
    EXPECT_EQ(car.antiRollRearHorizontal, 3000.0f);
    // With simple steering the preset leaves the car's curve pointer alone.
    EXPECT_EQ(car.steerAngleCurve, ownCurve);
}

TEST(HandlingPreset, AStrongerCarKeepsMoreGripInADrift) {
    HandlingPreset preset;
    // 450 gives 0.65, halfway between the lowest grip of 0.5 and the highest of 0.8.
    for (const auto& [power, grip] : {std::pair{100.0f, 0.5f}, {450.0f, 0.65f}, {900.0f, 0.8f}}) {
        EXPECT_FLOAT_EQ(preset.GetDriftSidewaysFrictionMinimum(power), grip);
    }
    // A range of no width would mean dividing by zero; the lower grip is returned instead, even
    // for a power of 900.
    preset.driftPowerToWeightRange = {300, 300};
    EXPECT_EQ(preset.GetDriftSidewaysFrictionMinimum(900), 0.5f);
}

TEST(CarSetup, ASheetOverridesOnlyWhatItNamesAndBadValuesAreRefused) {
    const auto read = [](const char* text) { return Sheet::Parse(text, "car").As<CarSetup>(); };
    const CarSetup car = read(R"({"tyreTypeChoise": "AWD", "engineTorqueCurve": [[800, 90]]})");
    EXPECT_EQ(car.tyreTypeChoise, CarSetup::WheelType::AWD);
    EXPECT_EQ(car.engineTorqueCurve->Evaluate(800), 90.0f);
    EXPECT_EQ(car.maxspeed, CarSetup{}.maxspeed);

    // A car needs at least one gear, and a curve key of three numbers is refused where the pair
    // above was accepted.
    EXPECT_THROW(read(R"({"totalGears": 0})"), AssetError);
    EXPECT_THROW(read(R"({"steerAngleCurve": [[1, 2, 3]]})"), AssetError);
}

TEST(CheckUp, NamesEachImpossibleEngineSpeed) {
    using Traxvel_CheckUp::ProcessIncorrectConfiguration;
    EXPECT_TRUE(ProcessIncorrectConfiguration({}).empty());
    // Equal speeds already count as wrong, and all five messages are expected in this order, since
    // the vectors are compared element by element.
    EXPECT_EQ(ProcessIncorrectConfiguration({.minEngineRPM = 5000, .maxEngineRPM = 5000}),
              (std::vector<std::string>{"Min engine rpm must be lower than max engine rpm!",
                                        "Max engine rpm must be higher than min engine rpm!",
                                        "Gear shift down rpm must be higher than min engine rpm!",
                                        "Gear shift up rpm must be lower than max engine rpm!",
                                        "Max and min engine rpms are too close to each other!"}));
}

}  // namespace
