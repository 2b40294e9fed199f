/*
 * Pins down the rules for tuning engine and gearbox against a stock car. Saved captures the
 * factory car's figures and lets a test change some; Sanitize holds such a record within limits
 * derived from the factory, and Apply writes it to the second car. The has flags in the record
 * choose which half is applied, and Apply's last two arguments restore the engine and the
 * transmission to stock. GearSpeeds and the controller's fields show the outcome.
 */
#include <gmock/gmock.h>

#include "support/world_test.h"
#include "tuning/car_fixture.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"

namespace Tarmavion {
namespace {

using namespace testing;
using Tuning = VehiclePerformanceTuning;
using Record = Tuning::Tuning;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

class PowertrainRules : public support::WorldTest {
protected:
    // Captures at the moment of the call, so a test that alters the factory must do so first for
    // the record to follow.
    Record Saved(std::function<void(Record&)> change) {
        Record record = Tuning::Capture(*factory);
        change(record);
        return record;
    }

    // Both are built alike, so any difference between them comes from what the test does.
    SleepingCar factory, car;
};

TEST_F(PowertrainRules, SanitizingHoldsEachFigureWithinTheStockLimits) {
    const auto torque = [&](float saved) {
        return Tuning::Sanitize(Saved([&](Record& r) { r.torque = saved; }), *factory).torque;
    };
    // NaN falls back to the stock 400. Other figures are held between half and twice the stock
    // torque, 200 and 800.
    EXPECT_EQ(torque(NaN), 400.0f);
    EXPECT_EQ(torque(1200.0f), 800.0f);
    EXPECT_EQ(torque(40.0f), 200.0f);

    const auto redlines = [&](float stock) {
        // Set before the two calls below, because both the captured record and the limits are
        // taken from the factory.
        factory->maxEngineRPM = stock;
        const auto at = [&](float saved) {
            return Tuning::Sanitize(Saved([&](Record& r) { r.redline = saved; }), *factory).redline;
        };
        return std::pair(at(0.0f), at(1e6f));
    };
    // The limits are 0.75 and 1.3 times the stock redline: 7000 gives 5250 and 9100.
    EXPECT_EQ(redlines(7000.0f), std::pair(5250.0f, 9100.0f));
    // Here 0.75 times 2000 would be 1500, so a higher floor of 2300 takes over; the ceiling is
    // still 1.3 times stock.
    EXPECT_EQ(redlines(2000.0f), std::pair(2300.0f, 2600.0f));
    // Puts back the stock redline, which the limits below depend on.
    factory->maxEngineRPM = 7000.0f;

    // Without the engine in force, the peak and the shift point answer to the stock redline.
    const Record high = Saved([](Record& r) {
        r.redline = 9000.0f;
        r.peakRpm = 0.0f;
        r.shiftRpm = 12000.0f;
    });
    const Record stockRedline = Tuning::Sanitize(high, *factory);
    EXPECT_EQ(stockRedline.peakRpm, 1000.0f);
    // The shift point is held 100 below the redline in force, here the stock 7000 and not the 9000
    // in the record.
    EXPECT_EQ(stockRedline.shiftRpm, 6900.0f);
    Record engine = high;
    engine.hasEngine = true;
    // With the engine in force the 9000 counts, being under the limit of 9100, so the shift point
    // may reach 8900.
    EXPECT_EQ(Tuning::Sanitize(engine, *factory).shiftRpm, 8900.0f);
}

TEST_F(PowertrainRules, EachGearStaysBelowTheOneBeforeAndMissingRatiosAreStock) {
    // Each ratio is held to 1.5 times stock and to 0.01 below the gear before. Second gear may
    // reach 3.75 by the first rule but only 2.99 by the second; from third on the first rule
    // decides, as in 1.66 * 1.5 = 2.49.
    Record all3 = Saved([](Record& r) { r.ratios.assign(6, 3.0f); });
    EXPECT_THAT(Tuning::Sanitize(all3, *factory).ratios,
                Pointwise(FloatEq(), {3.0f, 2.99f, 2.49f, 1.845f, 1.5f, 1.275f}));

    // The NaN and the four gears that the list lacks take the stock ratios.
    Record shorter = Saved([](Record& r) { r.ratios = {4.0f, NaN}; });
    EXPECT_THAT(Tuning::Sanitize(shorter, *factory).ratios,
                Pointwise(FloatEq(), {4.0f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f}));

    // Where the bounds cross, the lower one wins.
    EXPECT_EQ(Tuning::FiniteClamp(5.0f, 10.0f, 2.0f, 0.0f), 10.0f);
    EXPECT_EQ(Tuning::FiniteClamp(NaN, 0.0f, 2.0f, 1.5f), 1.5f);
}

TEST_F(PowertrainRules, AShorterFinalDriveRaisesEveryGearsSpeedAndTheTopSpeed) {
    Record saved = Saved([](Record& r) {
        r.hasTransmission = true;
        // Against the stock 3.0 this multiplies speeds by 3.0 / 2.7, about 1.11: first gear goes
        // from 40 to 44.4. Gear speeds are rounded, to 44 here and 267 at the top, while maxspeed
        // keeps its fraction.
        r.finalDrive = 2.7f;
    });
    Tuning::Apply(&*car, &*factory, saved, false, false);
    EXPECT_THAT(car.GearSpeeds(), ElementsAre(44, 89, 133, 178, 222, 267));
    EXPECT_NEAR(car->maxspeed, 240.0f / 0.9f, 0.01f);
    EXPECT_NEAR(Tuning::GearboxSpeedScale(&*car, &*factory), 1.0f / 0.9f, 1e-5f);

    // And stock figures put everything back.
    Tuning::Apply(&*car, &*factory, Saved([](Record&) {}), true, true);
    EXPECT_THAT(car.GearSpeeds(), ElementsAre(40, 80, 120, 160, 200, 240));
    EXPECT_EQ(car->maxspeed, 240.0f);
}

TEST_F(PowertrainRules, NothingAskedForChangesNothingAndACarDrivenByAnotherIsLeftAlone) {
    car->finalRatio = 3.5f;
    car->currentGear = 4;
    // The changed final drive has no effect, because the record's transmission flag is unset and
    // no restore is asked for.
    Tuning::Apply(&*car, &*factory, Saved([](Record& r) { r.finalDrive = 2.0f; }), false, false);
    EXPECT_EQ(car->finalRatio, 3.5f);
    EXPECT_EQ(car->currentGear, 4);

    car->externalController = true;
    const Record saved = Saved([](Record& r) {
        r.hasEngine = true;
        r.torque = 99.0f;
    });
    // The record comes back untouched, not even sanitized: its torque of 99 lies below the minimum
    // of 200.
    EXPECT_EQ(Tuning::ApplyUsingDefaults(&*car, &*factory, saved, saved, true, true), saved);
    EXPECT_EQ(car->maxEngineTorque, 400.0f);
}

TEST_F(PowertrainRules, ASavedEngineGetsACurveThroughItsFiguresAndTheGearsFollowItsRevs) {
    // A flat curve, set before the records are made, so that the restored curve (300 at 5000) can
    // be told from the one built for the saved engine (500 there).
    factory->engineTorqueCurve =
        engine::MakeCurve(engine::Curve::Linear({{800, 300}, {7000, 300}}));
    Record saved = Saved([](Record& r) {
        r.hasEngine = true;
        r.torque = 500.0f;
        r.redline = 7700.0f;
        r.peakRpm = 5000.0f;
    });
    car->currentGear = 9;  // beyond the new gearbox
    Tuning::Apply(&*car, &*factory, saved, false, false);
    EXPECT_EQ(car->maxEngineTorque, 500.0f);
    EXPECT_FLOAT_EQ(car->engineTorqueCurve->Evaluate(5000), 500.0f);
    // The built curve starts at half the peak torque at 800 rpm.
    EXPECT_FLOAT_EQ(car->engineTorqueCurve->Evaluate(800), 250.0f);
    // The redline rises from 7000 to 7700, a factor of 1.1, and the gear speeds follow it although
    // the transmission is not applied: 40 becomes 44 and 240 becomes 264.
    EXPECT_THAT(car.GearSpeeds(), ElementsAre(44, 88, 132, 176, 220, 264));
    // Gears count from 0, so 5 is the last of six.
    EXPECT_EQ(car->currentGear, 5);

    // Restoring the engine brings back the factory's own curve, as a copy.
    Tuning::Apply(&*car, &*factory, Saved([](Record&) {}), true, false);
    EXPECT_FLOAT_EQ(car->engineTorqueCurve->Evaluate(5000), 300.0f);
    // The pointers must differ, or a later change to the car's curve would alter the factory's as
    // well.
    EXPECT_NE(car->engineTorqueCurve, factory->engineTorqueCurve);
}

TEST_F(PowertrainRules, PowerToWeightAndTheSpeedScaleAnswerNeutrallyForNonsense) {
    const engine::Curve flat = engine::Curve::Linear({{800, 300}, {7000, 300}});
    // Power peaks at the redline: 300 * 7000 / 7023.5 is about 299 hp, and over 1.5 tonnes that
    // makes 199.3 hp per tonne.
    EXPECT_NEAR(Tuning::PowerToWeight(&flat, 800, 7000, 1500), 199.3f, 0.1f);
    // Zero mass answers 0 instead of dividing by it.
    EXPECT_EQ(Tuning::PowerToWeight(&flat, 800, 7000, 0), 0.0f);
    const engine::Curve empty;
    EXPECT_EQ(Tuning::PowerToWeight(&empty, 800, 7000, 1500), 0.0f);
    EXPECT_NEAR(Tuning::PowerHp(400, 7023.5f), 400.0f, 1e-3f);

    // A top gear with a ratio of 0 allows no comparison with the factory, so the scale is 1,
    // meaning no change; a missing car gets the same answer.
    car->gears.back().txMaxRatio = 0.0f;
    EXPECT_EQ(Tuning::GearboxSpeedScale(&*car, &*factory), 1.0f);
    EXPECT_EQ(Tuning::GearboxSpeedScale(nullptr, &*factory), 1.0f);
}

}  // namespace
}  // namespace Tarmavion
