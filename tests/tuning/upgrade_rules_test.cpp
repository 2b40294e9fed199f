/*
 * Covers upgrades from purchase to their effect on a car. The progress tests work on plain data: a
 * wallet and a state holding the owned stage, the installed stage and the rewarded count of each
 * part. The tuning tests feed such a state to the calculation together with an untouched stock
 * car, whose figures are the base for the results on the second car. Because the base is the stock
 * car, repeated application does not compound.
 */
#include <gmock/gmock.h>

#include "player_data/wallet.h"
#include "support/world_test.h"
#include "tuning/car_fixture.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/upgrades/vehicle_upgrade_progress.h"
#include "tuning/upgrades/vehicle_upgrade_tuning.h"

namespace Tarmavion {
namespace {

using namespace testing;
using Progress = VehicleUpgradeProgress;
using Result = Progress::Result;
using Upgrades = QRX::UserData::UserDataVehicleUpgrades;

// Indices into the owned, installed and rewarded entries of the state. Valid parts run from 0 to
// 6; parts 2 and 3 appear below as bare numbers.
constexpr int Engine = 0, Ecu = 1, Brakes = 4, Tires = 5, Suspension = 6;

// Reads the balance through the game's own accessor, so the tests do not depend on how the wallet
// stores it.
std::int64_t Coins(const Progress::Wallet& wallet) {
    return Garage::GarageVehicleAccess::Balance(wallet);
}

Progress::Wallet WalletOf(std::int64_t coins) {
    Progress::Wallet wallet;
    wallet.currencies["coins"] = coins;
    return wallet;
}

TEST(UpgradePrices, ArePartSharesOfTheStagePriceAndNothingOutsideTheTables) {
    EXPECT_EQ(Progress::Price(Engine, 1), 2700);
    EXPECT_EQ(Progress::Price(Ecu, 1), 1440);
    EXPECT_EQ(Progress::Price(Engine, 3), 16500);
    EXPECT_EQ(Progress::Price(Suspension, 5), 48000);
    // Parts below 0 or above 6 and stages outside 1 to 5 cost 0, so a price of 0 must not be taken
    // to mean a free upgrade.
    for (const auto& [part, stage] : {std::pair{-1, 1}, {7, 1}, {0, 0}, {0, 6}})
        EXPECT_EQ(Progress::Price(part, stage), 0) << part << ' ' << stage;
}

TEST(UpgradeProgress, StagesAreBoughtInOrderWithEnoughCoinsAndOwnedOnesFitForNothing) {
    Upgrades state;
    // One coin less than the 2,700 price: the refusal must leave the wallet as it was.
    Progress::Wallet short1 = WalletOf(2699);
    EXPECT_EQ(Progress::Fit(&short1, &state, Engine, 1), Result::InsufficientCoins);
    EXPECT_EQ(Coins(short1), 2699);

    Progress::Wallet wallet = WalletOf(1'000'000);
    // Money is no obstacle here; stage 2 is refused because stage 1 is not owned yet.
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 2), Result::PreviousRequired);
    Progress::Wallet exact = WalletOf(2700);
    EXPECT_EQ(Progress::Fit(&exact, &state, Engine, 1), Result::Purchased);
    EXPECT_EQ(Coins(exact), 0);
    EXPECT_EQ(state.owned[Engine], 1);
    EXPECT_EQ(state.version, 1);
    // The state already owns stage 1, paid for from the other wallet, so this one pays only 7,200
    // and 16,500 and keeps 976,300.
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 2), Result::Purchased);
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 3), Result::Purchased);
    EXPECT_EQ(Coins(wallet), 1'000'000 - 7200 - 16500);

    // Stage 0 is the stock part. Fitting it costs nothing and leaves the owned stage at 3, so the
    // bought stages are not lost.
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 0), Result::Installed);
    EXPECT_EQ(Coins(wallet), 1'000'000 - 7200 - 16500);
    EXPECT_EQ(state.owned[Engine], 3);
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 0), Result::AlreadyInstalled);

    EXPECT_EQ(Progress::Fit(nullptr, &state, Engine, 1), Result::Invalid);
    EXPECT_EQ(Progress::Fit(&wallet, &state, 7, 1), Result::Invalid);
    EXPECT_EQ(Progress::Fit(&wallet, &state, Engine, 6), Result::Invalid);
}

TEST(UpgradeProgress, TwoWholeAdsUnlockTheNextStageAndABuyInBetweenStartsTheCountAgain) {
    Upgrades state;
    EXPECT_EQ(Progress::CompleteReward(&state, Brakes, 1), Result::RewardProgress);
    EXPECT_EQ(Progress::RewardProgress(&state, Brakes, 1), 1);
    // The count belongs to the next stage to unlock, so asking about a later one gives 0.
    EXPECT_EQ(Progress::RewardProgress(&state, Brakes, 2), 0);
    EXPECT_EQ(Progress::CompleteReward(&state, Brakes, 1), Result::RewardUnlocked);
    EXPECT_EQ(state.installed[Brakes], 1);
    // The unlock uses up the count, and stage 2 has to start again from 0.
    EXPECT_EQ(state.rewarded[Brakes], 0);
    EXPECT_EQ(Progress::CompleteReward(&state, Brakes, 1), Result::AlreadyInstalled);
    EXPECT_EQ(Progress::CompleteReward(&state, Brakes, 3), Result::PreviousRequired);

    // Leaves one ad counted towards stage 2, which the purchase below must clear; otherwise a
    // single ad would unlock stage 3.
    EXPECT_EQ(Progress::CompleteReward(&state, Brakes, 2), Result::RewardProgress);
    Progress::Wallet wallet = WalletOf(100'000);
    EXPECT_EQ(Progress::Fit(&wallet, &state, Brakes, 2), Result::Purchased);
    EXPECT_EQ(state.rewarded[Brakes], 0);

    // A count stored out of range reads as one ad, so the next one unlocks.
    state.rewarded[Tires] = 5;
    EXPECT_EQ(Progress::RewardProgress(&state, Tires, 1), 1);
    EXPECT_EQ(Progress::CompleteReward(&state, Tires, 1), Result::RewardUnlocked);
}

class UpgradeTuning : public support::WorldTest {
protected:
    // Builds a state in which each listed part is both owned and installed at the given stage;
    // unlisted parts stay at stock. At({{Ecu, 5}}) therefore describes a car with nothing but a
    // full ECU.
    static Upgrades At(std::initializer_list<std::pair<int, int>> stages) {
        Upgrades state{.version = 1};
        for (const auto& [part, stage] : stages) state.owned[part] = state.installed[part] = stage;
        return state;
    }
    // Applies a state to the car with the stock car as the base; without a saved tuning an empty
    // one is passed.
    void Apply(Upgrades state, QRX::UserData::UserDataPowertrainTuning saved = {}) {
        VehicleUpgradeTuning::Apply(&*car, &*stock, state, saved);
    }

    SleepingCar stock, car;
};

TEST_F(UpgradeTuning, FullStagesScaleTheStockFiguresAndInertiaHasAFloor) {
    Upgrades all = At({{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}});
    // Torque, redline, inertia, speed and brakes come out as absolute figures, while grip, spring
    // and damper are multipliers around 1.
    const VehicleUpgradeTuning::Stats stats = VehicleUpgradeTuning::Calculate(*stock, all);
    EXPECT_FLOAT_EQ(stats.Torque, 400.0f * 1.95f);
    EXPECT_FLOAT_EQ(stats.Redline, 7000.0f * 1.06f);
    EXPECT_FLOAT_EQ(stats.Inertia, 0.15f * 0.7f);
    EXPECT_FLOAT_EQ(stats.SpeedLimit, 240.0f * 1.25f);
    EXPECT_FLOAT_EQ(stats.BrakeTorque, 2000.0f * 1.6f);
    EXPECT_FLOAT_EQ(stats.Grip, 1.225f);
    EXPECT_FLOAT_EQ(stats.Spring, 1.175f);
    EXPECT_FLOAT_EQ(stats.Damper, 1.35f);

    // The full-stage factor of 0.7 would take 0.025 down to 0.0175, so the result stops at the
    // floor of 0.02.
    stock->engineInertia = 0.025f;
    Upgrades engineAndEcu = At({{Engine, 5}, {Ecu, 5}});
    EXPECT_EQ(VehicleUpgradeTuning::Calculate(*stock, engineAndEcu).Inertia, 0.02f);

    // Stock again: fitting stage 0 gives back the stock torque.
    Upgrades stockAgain = At({{Engine, 3}});
    // Owned stays at 3 while installed drops to 0, which shows that the figures follow the
    // installed stage.
    stockAgain.installed[Engine] = 0;
    EXPECT_EQ(VehicleUpgradeTuning::Calculate(*stock, stockAgain).Torque, 400.0f);
}

TEST_F(UpgradeTuning,
       AnEcuStretchesTheCurveAndTheGearsWithTheRedlineAndApplyingTwiceChangesNothing) {
    Apply(At({{Ecu, 5}}));
    EXPECT_FLOAT_EQ(car->maxEngineRPM, 7420.0f);
    EXPECT_FLOAT_EQ(car->maxEngineTorqueAtRPM, 4500.0f * 1.06f);
    const float torque = 400.0f * 1.125f;
    // The torque peak moves with the redline, from 4,500 to 4,770 rpm, and rises from 400 to 450;
    // a curve scaled in height alone would miss this point.
    EXPECT_NEAR(car->engineTorqueCurve->Evaluate(4500.0f * 1.06f), torque, 0.01f);
    // 40, 80, ... km/h grown 6 %, rounded half to even: 42.4, 84.8, 127.2, 169.6, 212, 254.4.
    EXPECT_THAT(car.GearSpeeds(), ElementsAre(42, 85, 127, 170, 212, 254));
    EXPECT_FLOAT_EQ(car->maxspeed, 240.0f * (1.0f + 0.008f * 5));

    const auto once = car.GearSpeeds();
    const float curveAt = car->engineTorqueCurve->Evaluate(3000.0f);
    // The second call must start from the stock car again; starting from the tuned one would
    // stretch the gears and the curve by another 6 %.
    Apply(At({{Ecu, 5}}));
    EXPECT_EQ(car.GearSpeeds(), once);
    EXPECT_EQ(car->engineTorqueCurve->Evaluate(3000.0f), curveAt);
    EXPECT_FLOAT_EQ(car->maxEngineTorque, torque);
}

TEST_F(UpgradeTuning, ASavedGearboxStaysUnderTheStagesAndAnotherDriversCarIsLeftAlone) {
    QRX::UserData::UserDataPowertrainTuning saved = VehiclePerformanceTuning::Capture(*stock);
    saved.hasTransmission = true;
    saved.hasEngine = true;  // the stages own the engine: this is ignored
    saved.torque = 700.0f;
    saved.finalDrive = 2.7f;
    Apply(At({{Engine, 2}, {Brakes, 1}}), saved);
    // 400 times 1.15 from engine stage 2, not the saved 700.
    EXPECT_FLOAT_EQ(car->maxEngineTorque, 460.0f);
    EXPECT_FLOAT_EQ(car->finalRatio, 2.7f);
    // The final drive is 0.9 of the stock one, so the speeds are divided by 0.9: 40 becomes 44.4
    // and is stored as 44, 240 becomes 266.7 and is stored as 267. Top speed is divided in the
    // same way.
    EXPECT_THAT(car.GearSpeeds(), ElementsAre(44, 89, 133, 178, 222, 267));
    EXPECT_FLOAT_EQ(car->brakeTorque, 2240.0f);
    EXPECT_FLOAT_EQ(car->maxspeed, 240.0f * 1.036f / 0.9f);

    SleepingCar remote;
    // Marks the car as driven from elsewhere, which makes Apply leave it at the stock 400.
    remote->externalController = true;
    Upgrades state = At({{Engine, 5}});
    VehicleUpgradeTuning::Apply(&*remote, &*stock, state, saved);
    EXPECT_EQ(remote->maxEngineTorque, 400.0f);
    // What another player's car shows of them comes by its own way, gears untouched.
    VehicleUpgradeTuning::ApplyRemotePresentation(&*remote, &*stock, state);
    EXPECT_FLOAT_EQ(remote->maxEngineTorque, 400.0f * 1.375f);
    EXPECT_FLOAT_EQ(remote->maxspeed, 240.0f * 1.09f);
    EXPECT_THAT(remote.GearSpeeds(), ElementsAre(40, 80, 120, 160, 200, 240));
}

TEST_F(UpgradeTuning, ATurboStageGivesTheCarATurboAndEveryApplicationIsAnnounced) {
    int heard = 0;
    const engine::Subscription listening = VehicleUpgradeTuning::Applied.Subscribe(
        [&](Traxvel_CarControllerV3& applied, const Upgrades* state) {
            // The comparisons bind tighter than the addition, so this adds 1 only when the
            // announced car is the fixture's own and a state came with it.
            heard += &applied == &*car && state != nullptr;
        });
    // An empty state counts too: it announces itself although it adds no turbo, hence two calls
    // heard in the end.
    Apply(At({}));
    EXPECT_FALSE(car->txUseTurbo);
    Apply(At({{2, 1}}));
    EXPECT_TRUE(car->txUseTurbo);
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace Tarmavion
