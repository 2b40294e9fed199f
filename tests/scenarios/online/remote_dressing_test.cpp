/*
 * Checks how a player's profile dresses a remote car with paint, plates, upgrades, wheels, kit
 * parts and scratches, and that none of it passes to the next player. The pooling tests share one
 * path: dress a car for a first player, delete that player as having left the room, join a second
 * with a plain profile, and assert that the same car comes back in its stock look. The others
 * cover values out of range, repeated profiles and profiles that cannot be read. Small helpers
 * read what the car shows from its child objects.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/paint/car_paint_manager.h"
#include "appearance/plates/plate_manager.h"
#include "appearance/plates/vehicle_registration_plate.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "appearance/wheels/wheel_visualizer.h"
#include "content/cars/wheel_library.h"
#include "engine/ui/text/label.h"
#include "online/session/remote/remote_profile_applier.h"
#include "player_data/user_data_service.h"
#include "scenarios/online/remote_car_test.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/suspension/suspension_limits.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

using namespace engine;
using namespace QRX::Multiplayer;
using namespace Tarmavion;

namespace {

class RemoteDressing : public support::RemoteCarTest {
protected:
    /// Red, registered "A123BC", every upgrade at its top stage.
    static QRX::UserData::RelayPublicProfilePayload Dressed(std::string name);
};

// Returns a plain value for car 0, so a test can change single fields before Profile turns it into
// text.
QRX::UserData::RelayPublicProfilePayload RemoteDressing::Dressed(std::string name) {
    auto payload = Payload(0, std::move(name));
    auto& cosmetics = payload.vehicle->cosmetics;
    cosmetics.hasPaintColor = true;
    cosmetics.paintColor = {1, 0, 0, 1};
    cosmetics.registration =
        QRX::UserData::UserDataRegistration{.number = "A123BC", .region = "77"};
    auto& upgrades = payload.vehicle->tuning.upgrades;
    upgrades.version = 1;
    upgrades.installed.fill(QRX::UserData::UserDataVehicleUpgrades::MaxLevel);
    // The stages owned are set equal to those installed, so the profile never claims a fitted
    // stage the player lacks.
    upgrades.owned = upgrades.installed;
    return payload;
}

/// Every file of the data folder, by name, with what it holds.
std::map<std::string, std::string> Stored(const std::filesystem::path& folder) {
    // Comparing two of these maps shows a file added, removed or changed, since both the relative
    // path and the bytes take part.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode keeps line ends as they are on disk, so the comparison is byte for byte.
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder).string()] =
            std::string(std::istreambuf_iterator<char>(file), {});
    }
    return files;
}

// Gives the text of the first plate found, hidden ones included, or an empty string when the car
// has no plate or the plate has no label.
std::string ShownNumber(const Traxvel_CarControllerV3& car) {
    const auto* plate = car.Owner().GetInChildren<VehicleRegistrationPlate>(Inactive::Include);
    return plate && plate->number ? plate->number->Text() : std::string();
}

TEST_F(RemoteDressing, ACarShowsItsPlayersLookAndTheNextPlayerOfAPooledCarGetsTheStockOne) {
    // Car index 0 is also what Dressed and the default profile use, so its factory values are the
    // right measure for both players.
    const Traxvel_CarControllerV3& stock = *VehiclePerformanceTuning::FactoryAt(0);
    // Dressing a car in another player's look leaves this player's own records alone.
    using QRX::UserData::UserDataService;
    // Saving first writes out what was pending, so a file that differs later cannot be blamed on
    // changes made before the dressing.
    ASSERT_TRUE(UserDataService::SaveNow());
    const std::string records = UserDataService::ExportCloudJson(true);
    const auto stored = Stored(game.DataFolder());
    Remote& first = Join(21);
    Drive(first, {0, 0, 0}, Profile(Dressed("Ana")));
    Traxvel_CarControllerV3* car = first.ActiveVehicle();
    // This reference is used again for the second player, which holds only because the pool
    // returns the same car.
    const CarPaintManager& paint = *car->Owner().GetInChildren<CarPaintManager>(Inactive::Include);
    EXPECT_EQ(paint.BodyColor(), Color(1, 0, 0, 1));
    EXPECT_GT(car->maxspeed, stock.maxspeed) << "upgrades show on a remote car";
    // The stock number is read while the car wears the first player's plate and kept for the check
    // after the car changes hands.
    const std::string stockNumber = VehicleRegistrationView::Bind(car->Owner()).StockNumber();
    // Only the digits of A123BC are looked for, so the check does not depend on how the plate sets
    // out its letters.
    EXPECT_THAT(ShownNumber(*car), testing::HasSubstr("123"));
    EXPECT_NE(ShownNumber(*car), stockNumber);

    first.Delete(RemoteDespawnReason::LeftRoom);
    Remote& second = Join(22);
    Drive(second, {0, 0, 0});
    // With another car from the pool, the checks below would look at the wrong object, so the test
    // stops here.
    ASSERT_EQ(second.ActiveVehicle(), car);
    EXPECT_NE(paint.BodyColor(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(car->maxspeed, stock.maxspeed);
    EXPECT_EQ(ShownNumber(*car), stockNumber);

    game.Advance(3.0);  // any save the dressing asked for has been written by now
    EXPECT_EQ(UserDataService::ExportCloudJson(true), records);
    EXPECT_EQ(Stored(game.DataFolder()), stored);
}

/// How many wheels of the car show a model swapped in from the wheel catalogue.
int SwappedWheels(const Traxvel_CarControllerV3& car) {
    // Counts at most the active children named SwappedWheel, so a swapped model that is merely
    // hidden counts as taken off.
    int swapped = 0;
    for (const auto* tyre :
         car.Owner().GetAllInChildren<Traxvel_WheelCollider>(Inactive::Include)) {
        // A wheel without a model has no children to look through.
        if (!tyre->wheelModel) continue;
        for (const Object& child : tyre->wheelModel->Children()) {
            swapped += child.Name() == "SwappedWheel" && child.ActiveSelf();
        }
    }
    return swapped;
}

TEST_F(RemoteDressing, APooledCarLosesTheFirstPlayersWheelsKitAndPlatesForTheSecond) {
    auto payload = Dressed("Ana");
    auto& cosmetics = payload.vehicle->cosmetics;
    // Index 0 is a real pick, not an absence: the test expects four swapped wheels from it.
    cosmetics.upgradeWheelIndex = 0;
    cosmetics.bodyPartVariants = {{"Spoiler", 2}, {"Roof", 1}};
    cosmetics.plates["Front"] = {.styleIndex = 0, .localPosition = {0, 0.4f, 2.3f}};
    // The lower-case key is deliberate input: it differs from "Front" in style, and the rear plate
    // must stay hidden.
    cosmetics.plates["rear"] = {.styleIndex = 0, .localPosition = {0, 0.4f, -2.3f}};
    Remote& first = Join(25);
    Drive(first, {0, 0, 0}, Profile(payload));
    Traxvel_CarControllerV3* car = first.ActiveVehicle();
    const PlateManager& plates = *car->Owner().GetInChildren<PlateManager>(Inactive::Include);
    // Slots are found by part name; if two had the same name, the later one would take the place
    // of the earlier.
    std::map<std::string, const TuningAnchor*> slots;
    for (const auto* slot : car->Owner().GetAllInChildren<TuningAnchor>(Inactive::Include)) {
        slots[slot->partName] = slot;
    }
    // The lookups below use operator[], which would insert a null pointer for a missing name and
    // then follow it, so both names are checked first.
    ASSERT_TRUE(slots.contains("Spoiler") && slots.contains("Roof"));
    EXPECT_EQ(SwappedWheels(*car), 4);
    EXPECT_EQ(slots["Spoiler"]->CurrentVariantIndex(), 2);
    EXPECT_EQ(slots["Roof"]->CurrentVariantIndex(), 1);
    EXPECT_TRUE(plates.ShownPlate(PlateManager::PlateType::Front));
    EXPECT_FALSE(plates.ShownPlate(PlateManager::PlateType::Rear)) << "plate keys are exact";

    first.Delete(RemoteDespawnReason::LeftRoom);
    Remote& second = Join(26);
    Drive(second, {0, 0, 0});
    ASSERT_EQ(second.ActiveVehicle(), car);
    EXPECT_EQ(SwappedWheels(*car), 0);
    // The two parts go back to different states: the spoiler to variant 0, the roof to having no
    // part at all.
    EXPECT_EQ(slots["Spoiler"]->CurrentVariantIndex(), 0) << "the stock spoiler";
    EXPECT_FALSE(slots["Roof"]->CurrentInstance());
    EXPECT_FALSE(plates.ShownPlate(PlateManager::PlateType::Front));
}

/// The names of what the car's front left wheel socket shows.
std::vector<std::string> FrontLeftWheel(const Traxvel_CarControllerV3& car) {
    std::vector<std::string> shown;
    // Looks at direct children only and keeps their order, so two results are equal only if the
    // same parts show in the same order.
    for (const Object& child : car.FrontLeftTyreTransform->Children()) {
        if (child.ActiveSelf()) shown.push_back(child.Name());
    }
    return shown;
}

TEST_F(RemoteDressing, APooledCarTakesOffTheFirstPlayersWheelSet) {
    Content::AddWheelLibrary(Object::Create("Wheels"));
    Remote& first = Join(28);
    Drive(first, {0, 0, 0});
    Traxvel_CarControllerV3& car = *first.ActiveVehicle();
    // The car gets its visualizer here by hand, after it has spawned, with the colliders and
    // sockets of its own four wheels.
    auto& wheels = car.Owner().Add<WheelVisualizer>();
    wheels.frontLeftWC = car.FrontLeftTyreCollider;
    wheels.frontRightWC = car.FrontRightTyreCollider;
    wheels.rearLeftWC = car.RearLeftTyreCollider;
    wheels.rearRightWC = car.RearRightTyreCollider;
    wheels.frontLeftSocket = car.FrontLeftTyreTransform;
    wheels.frontRightSocket = car.FrontRightTyreTransform;
    wheels.rearLeftSocket = car.RearLeftTyreTransform;
    wheels.rearRightSocket = car.RearRightTyreTransform;
    // Taken before the wheel set goes on, as the look the second player must find.
    const std::vector<std::string> own = FrontLeftWheel(car);

    auto payload = Payload(0, "Ana");
    payload.vehicle->cosmetics.wheelSetIndex = 1;
    // The profile goes straight to the car without a motion row, as the car is already there.
    first.ApplyProfile(Profile(payload));
    // ElementsAre with one matcher asks for exactly one visible child, so the car's own wheel must
    // be hidden and not just covered.
    EXPECT_THAT(FrontLeftWheel(car), testing::ElementsAre(testing::HasSubstr("Mesh Twelve")));

    first.Delete(RemoteDespawnReason::LeftRoom);
    Remote& second = Join(29);
    Drive(second, {0, 0, 0});
    ASSERT_EQ(second.ActiveVehicle(), &car);
    EXPECT_EQ(FrontLeftWheel(car), own);
}

TEST_F(RemoteDressing, APooledCarTakesOffTheFirstPlayersKitPicks) {
    Remote& first = Join(32);
    Drive(first, {0, 0, 0});
    Traxvel_CarControllerV3& car = *first.ActiveVehicle();
    // A car whose kit offers two spoilers; the roster car it came from picks none.
    Object& kit = car.Owner().AddChild("Kit");
    auto& spoilers = kit.Add<Traxvel_VehicleUpgrade_SpoilerManager>();
    for (const char* name : {"Lip", "Wing"}) {
        // The list order sets the index: Lip is 0 and Wing is 1, so the loadout's spoiler = 1
        // below picks the wing.
        spoilers.spoilers.emplace_back(kit.AddChild(name).Add<Traxvel_VehicleUpgrade_Spoiler>());
    }
    auto& applier = car.Owner().Add<Traxvel_CustomizationApplier>();
    applier.autoLoadLoadout = false;

    auto payload = Payload(0, "Ana");
    payload.vehicle->tuning.vehicleLoadout = {.hasLoadout = true, .spoiler = 1};
    first.ApplyProfile(Profile(payload));
    EXPECT_TRUE(spoilers.spoilers[1]->Owner().ActiveSelf());

    first.Delete(RemoteDespawnReason::LeftRoom);
    Remote& second = Join(33);
    Drive(second, {0, 0, 0});
    ASSERT_EQ(second.ActiveVehicle(), &car);
    // Both the stored picks and the visible part are checked, since a cleared loadout could still
    // leave the wing showing.
    EXPECT_EQ(applier.loadout, Traxvel_CustomizationLoadout{});
    EXPECT_FALSE(spoilers.spoilers[1]->Owner().ActiveSelf()) << "the first player's wing";
}

// Sends a profile with huge, negative, infinite and not-a-number values and reads the results from
// the car itself. The applier is added before that profile arrives, so the loadout paint has
// somewhere to land.
TEST_F(RemoteDressing, APeersLoadoutPaintAndSuspensionReachTheCarOnlyWithinBounds) {
    auto payload = Dressed("Ana");
    // Colours far out of range, which would draw the car black.
    auto& cosmetics = payload.vehicle->cosmetics;
    // Each channel is held to 0 to 1: 1.0e38 becomes 1, -1.0e38 becomes 0, 0.25 stays, and the
    // alpha of 7 becomes 1.
    cosmetics.paintColor = {1.0e38f, -1.0e38f, 0.25f, 7.0f};
    cosmetics.hasWheelColor = true;
    cosmetics.wheelColor = {-2.0f, 1.0e38f, 0.5f, 1.0f};
    auto& loadout = payload.vehicle->tuning.vehicleLoadout;
    loadout.hasLoadout = true;
    loadout.paint = {0.5f, 1.0e38f, -1.0e38f, 1.0f};
    auto& physics = payload.vehicle->tuning.physics;
    physics.hasValues = true;
    // Ordered comparisons with a not-a-number are false, so a test for "too small" or "too large"
    // would let it through; the check below therefore asks for a finite value.
    physics.frontSuspensionSpring = std::numeric_limits<float>::quiet_NaN();
    physics.rearSuspensionDistance = 1.0e6f;
    physics.frontCamber = std::numeric_limits<float>::infinity();
    Remote& remote = Join(27);
    Drive(remote, {0, 0, 0});
    Object& car = remote.ActiveVehicle()->Owner();
    auto& kit = car.Add<Traxvel_CustomizationApplier>();
    kit.autoLoadLoadout = false;
    remote.ApplyProfile(Profile(payload));
    for (const auto* tyre :
         remote.ActiveVehicle()->Owner().GetAllInChildren<WheelCollider>(Inactive::Include)) {
        EXPECT_TRUE(std::isfinite(tyre->suspensionSpring.spring));
        // The limit is checked as an upper bound, so the million sent for the rear must have been
        // cut down to the allowed travel or replaced.
        EXPECT_LE(tyre->suspensionDistance, SuspensionLimits::Travel.max);
    }
    // Camber is read from the Traxvel_WheelCollider, while the spring and travel above are read
    // from the WheelCollider, hence two loops.
    for (const auto* tyre : remote.ActiveVehicle()->Owner().GetAllInChildren<Traxvel_WheelCollider>(
             Inactive::Include)) {
        EXPECT_TRUE(std::isfinite(tyre->camber));
    }
    const auto& paint = *car.GetInChildren<CarPaintManager>(Inactive::Include);
    EXPECT_EQ(paint.BodyColor(), Color(1, 0, 0.25f, 1));
    // The wheel colour sent was -2, 1.0e38, 0.5 and 1, which gives 0, 1, 0.5 and 1.
    EXPECT_EQ(paint.WheelColor(), Color(0, 1, 0.5f, 1));
    EXPECT_EQ(kit.loadout.paint, Color(0.5f, 1, 0, 1));
}

TEST_F(RemoteDressing, OnlyAChangedLookDressesTheCarAgainAndScratchesFollowTheDistance) {
    auto payload = Dressed("Ana");
    payload.scratchSnapshot = "";
    Remote& remote = Join(23);
    Drive(remote, {0, 0, 0}, Profile(payload));
    Traxvel_CarControllerV3& car = *remote.ActiveVehicle();
    CarPaintManager& paint = *car.Owner().GetInChildren<CarPaintManager>(Inactive::Include);
    // Blue serves as a marker: dressing the car again would bring back the profile's red, so blue
    // that stays proves nothing was applied.
    paint.SetBaseColor(Colors::Blue);

    remote.ApplyProfile(Profile(payload));
    EXPECT_EQ(paint.BodyColor(), Colors::Blue) << "the same profile twice dresses once";

    VehiclePaintScratches* own = &car.Owner().GetOrAdd<VehiclePaintScratches>();
    // A real impact on the car itself provides a snapshot that can be read back later.
    own->AddImpact(car.Owner().Position() + Vec3(0, 0.8f, 2.2f), {0, 0, -1}, {0, 0, -6}, 6);
    std::optional<std::string> snapshot = own->EncodeSnapshot(512);
    // The scratches are encoded first and then cleared, so what shows later comes from the
    // profile.
    own->ClearRemoteSnapshot();
    ASSERT_TRUE(snapshot);
    payload.scratchSnapshot = *snapshot;
    remote.ApplyProfile(Profile(payload));
    EXPECT_EQ(paint.BodyColor(), Colors::Blue) << "new scratches alone do not dress the car";

    // The order matters, as scratches go and come back at different distances. They still show at
    // 39 m and are gone at 41; on the way back 38 m is not near enough, and 35 m is. The gap keeps
    // a car near the limit from flickering.
    for (const auto& [metres, shown] :
         {std::pair(34.0f, true), std::pair(39.0f, true), std::pair(41.0f, false),
          std::pair(38.0f, false), std::pair(35.0f, true)}) {
        remote.SetObserverDistanceSquared(metres * metres);
        EXPECT_EQ(own->Scratched(), shown) << metres;
    }
}

TEST_F(RemoteDressing, AProfileWithoutACarOrUnreadableTextChangesNothing) {
    Remote& remote = Join(24);
    Drive(remote, {0, 0, 0});
    Object& car = remote.ActiveVehicle()->Owner();
    auto payload = Dressed("Ana");
    payload.vehicle.reset();
    // Calling the applier directly shows its return value: false for a readable profile without a
    // car, and for text that cannot be read.
    EXPECT_FALSE(RemoteProfileApplier::ApplyToVehicle(car, payload));
    EXPECT_FALSE(RemoteProfileApplier::ApplyToVehicle(car, std::string_view("J2:@@@")));
    EXPECT_FALSE(RemoteProfileApplier::ApplyToVehicle(car, std::string_view("")));

    remote.ApplyProfile("not a profile");
    // Through the player the bad text does have one effect: the name Ana gives way to the fallback
    // "Player", while the spawned car keeps index 0.
    EXPECT_EQ(remote.DisplayName(), "Player");
    EXPECT_EQ(remote.SpawnedCarIndex(), 0);
}

}  // namespace
