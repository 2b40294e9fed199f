/*
 * Tests the upgrade kit of a car: grades, the saved loadout, and the wheel, spoiler and siren
 * pickers. MakeKit names an object, and the kit added to it uses that name as its save name and
 * loads its picks as it is made. A picker that accepts a pick writes it to the kit's loadout and
 * to the user data record of that name; a refused pick must leave both as they were. The tests
 * therefore compare the loadout, the record and the parts shown.
 */
#include <gmock/gmock.h>

#include "engine/scene/resources.h"
#include "player_data/user_data_test.h"
#include "tuning/customization/kit/traxvel_changable_wheels.h"
#include "tuning/customization/kit/traxvel_customization_applier.h"
#include "tuning/customization/kit/traxvel_customization_manager.h"
#include "tuning/customization/kit/vehicle_upgrade_grades.h"
#include "tuning/customization/kit/vehicle_upgrade_parts.h"
#include "tuning/customization/vehicle_customization_data_adapter.h"

namespace Tarmavion {
namespace {

using namespace testing;
using Adapter = QRX::UserData::VehicleCustomizationDataAdapter;
using QRX::UserData::UserDataService;

class CustomizationKit : public QRX::UserData::UserDataTest {
protected:
    /// A kit on an object of its own, with a wheel manager and no car.
    Traxvel_CustomizationApplier& MakeKit(std::string name) {
        engine::Object& object = engine::Object::Create(std::move(name));
        // The wheel manager goes in before the kit, so it is already there when the kit is added
        // and loads.
        object.AddChild("Wheels").Add<Traxvel_VehicleUpgrade_WheelManager>();
        return object.Add<Traxvel_CustomizationApplier>();
    }
};

TEST_F(CustomizationKit, AGradeMovesTheValueFromTheCarsOwnToTheMaximum) {
    Traxvel_VehicleUpgrade_Engine grade;
    grade.defaultValue = 300.0f;
    EXPECT_EQ(grade.maximum, 750.0f);
    // Five steps lead from the car's own 300 to 750, so level 2 gives 300 + 450 * 2 / 5 = 480.
    // Level -1, no upgrade, gives the same as level 0.
    const std::vector<std::pair<int, float>> table{{0, 300}, {2, 480}, {5, 750}, {-1, 300}};
    for (const auto& [level, value] : table) EXPECT_FLOAT_EQ(grade.ValueAt(level), value) << level;
    grade.SetGrade(5);
    // Beyond the top grade, so the 5 stands; -1 below is a valid grade and is kept as it is.
    grade.SetGrade(9);
    EXPECT_EQ(grade.Grade(), 5);
    grade.SetGrade(-1);
    EXPECT_EQ(grade.Grade(), -1);
}

TEST_F(CustomizationKit, PicksAreKeptUnderTheSaveNameAndMovedOnceFromTheOlderPreference) {
    // Has to be set before MakeKit, because the kit loads while it is made: nothing calls
    // LoadLoadout before the checks below.
    preferences.SetString("Sedan", R"({"paint":{"r":1,"g":0,"b":0,"a":1},"spoiler":2,"wheel":1})");
    Traxvel_CustomizationApplier& kit = MakeKit("Sedan");
    EXPECT_EQ(kit.saveFileName, "Sedan");
    EXPECT_EQ(Adapter::ResolveVehicleId(&kit), "Sedan");
    EXPECT_EQ(kit.loadout.spoiler, 2);
    EXPECT_EQ(kit.loadout.paint.g, 0.0f);
    const auto* stored = UserDataService::TryGetVehicleLoadout("Sedan");
    // Stops the test here if nothing was moved, since the next lines dereference the pointer.
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->hasLoadout);
    EXPECT_EQ(stored->spoiler, 2);

    // From then on the document answers, though the old key stays.
    preferences.SetString("Sedan", R"({"spoiler":5})");
    // Differs from both the 2 that was moved and the 5 now in the preference, so the value after
    // reloading tells which store answered.
    kit.loadout.spoiler = 4;
    kit.SaveLoadout();
    kit.LoadLoadout();
    EXPECT_EQ(kit.loadout.spoiler, 4);

    // Both numbers lie outside int, whose lowest value is about -2.1e9. Converting such a double
    // directly is undefined in C++, so the loader has to hold them to the limits first.
    preferences.SetString("Hatch", R"({"spoiler":1e300,"wheel":-3e9})");
    EXPECT_EQ(MakeKit("Hatch").loadout.spoiler, std::numeric_limits<int>::max());
    EXPECT_EQ(MakeKit("Hatch").loadout.wheel, std::numeric_limits<int>::min());

    // Unreadable text gives the default loadout and, unlike a real older pick, creates no record.
    preferences.SetString("Coupe", "not a loadout");
    Traxvel_CustomizationApplier& other = MakeKit("Coupe");
    EXPECT_EQ(other.loadout, Traxvel_CustomizationLoadout{});
    EXPECT_EQ(UserDataService::TryGetVehicleLoadout("Coupe"), nullptr);
}

TEST_F(CustomizationKit, AWheelThatTheCatalogueLacksIsNeitherSavedNorSwapped) {
    Traxvel_CustomizationApplier& kit = MakeKit("Van");
    auto* wheels = kit.WheelManager();
    ASSERT_NE(wheels, nullptr);
    wheels->TickWheel(2);  // no catalogue at all
    EXPECT_EQ(kit.loadout.wheel, -1);
    // Added only after the first tick, so the catalogue has to be looked up again: a remembered
    // miss would make TickWheel(0) below fail.
    engine::Resources::Add<Traxvel_ChangableWheels>(Traxvel_ChangableWheels::ResourcePath, [] {
        auto catalogue = std::make_shared<Traxvel_ChangableWheels>();
        // With a single rim only index 0 exists; 1 is the first index past the end.
        catalogue->wheels.push_back({engine::MakeTemplate("Rim", [](engine::Object&) {})});
        return catalogue;
    });
    wheels->TickWheel(1);
    wheels->TickWheel(-3);
    EXPECT_EQ(kit.loadout.wheel, -1);
    // No record at all, rather than one holding -1: a refused pick does not save.
    EXPECT_EQ(UserDataService::TryGetVehicleLoadout("Van"), nullptr);
    wheels->TickWheel(0);
    EXPECT_EQ(kit.loadout.wheel, 0);
    EXPECT_EQ(UserDataService::TryGetVehicleLoadout("Van")->wheel, 0);
    // The pick is saved although the swap itself fails. Without this line the logged error would
    // fail the test when it ends.
    support::ExpectError("Vehicle is missing!");  // this kit has no car to put them on
}

TEST_F(CustomizationKit, ASpoilerOrSirenPickOutsideTheListChangesNothing) {
    Traxvel_CustomizationApplier& kit = MakeKit("Pickup");
    // Placed under the kit's own object, which is how the two managers come to write to this kit.
    engine::Object& parts = kit.Owner().AddChild("Parts");
    auto& spoilers = parts.Add<Traxvel_VehicleUpgrade_SpoilerManager>();
    auto& sirens = parts.Add<Traxvel_VehicleUpgrade_SirenManager>();
    for (int i = 0; i < 2; ++i) {
        spoilers.spoilers.emplace_back(
            parts.AddChild("Wing").Add<Traxvel_VehicleUpgrade_Spoiler>());
        sirens.sirens.emplace_back(parts.AddChild("Bar").Add<Traxvel_VehicleUpgrade_Siren>());
    }
    // Generic, because the spoiler and siren lists hold different types.
    const auto shown = [](const auto& list) {
        std::vector<bool> on;
        for (const auto& part : list) on.push_back(part->Owner().ActiveSelf());
        return on;
    };
    // The pick, then what is shown and kept: a bad pick leaves the last good one standing.
    const std::vector<std::tuple<int, std::vector<bool>, int>> table{
        {1, {false, true}, 1},    {2, {false, true}, 1}, {-3, {false, true}, 1},
        {-1, {false, false}, -1}, {0, {true, false}, 0}, {7, {true, false}, 0}};
    // The rows build on each other and must run in this order: 2 and -3 are refused and leave the
    // 1 before them, -1 is a real pick that hides everything, and 7 leaves the 0 before it.
    for (const auto& [pick, visible, kept] : table) {
        spoilers.Upgrade(pick);
        sirens.Upgrade(pick);
        EXPECT_EQ(shown(spoilers.spoilers), visible) << pick;
        EXPECT_EQ(shown(sirens.sirens), visible) << pick;
        EXPECT_EQ(kit.loadout.spoiler, kept) << pick;
        EXPECT_EQ(UserDataService::TryGetVehicleLoadout("Pickup")->siren, kept) << pick;
    }

    // A saved pick that this car's list lacks is left alone when the kit wakes, too.
    kit.loadout.spoiler = 5;
    // Called by hand to repeat what happens on waking. The 5 has no part in a list of two, so the
    // wing shown since the last row stays.
    spoilers.Initialize();
    EXPECT_EQ(shown(spoilers.spoilers), (std::vector<bool>{true, false}));
    EXPECT_EQ(spoilers.selectedIndex, 0);
}

TEST_F(CustomizationKit, ButtonsWithoutADeskSaySoAndOrangeCarriesItsOwnAlpha) {
    Traxvel_UI_Color button;
    button.OnClick();
    support::ExpectError("there is no ''Traxvel_CustomizationManager'' in your scene yet.");
    // Alpha above 1 is intended here and must not be cut to 1.
    EXPECT_EQ(Traxvel_UI_Color::ColorOf(Traxvel_UI_Color::PickedColor::Orange).a, 1.5f);
    // Alpha alone decides: white at alpha 0 counts as no paint, while 0.01 is already a paint.
    EXPECT_TRUE(IsNoPaint({1, 1, 1, 0}));
    EXPECT_FALSE(IsNoPaint({1, 1, 1, 0.01f}));
}

}  // namespace
}  // namespace Tarmavion
