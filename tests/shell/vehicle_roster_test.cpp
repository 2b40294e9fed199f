/*
 * Checks how a car is matched to a roster slot by name, and how slot numbers outside the roster
 * are treated. Hold puts a roster asset in Resources, and the static lookups then read it from
 * there.
 */
#include "shell/vehicles/vehicle_roster.h"

#include "engine/scene/resources.h"
#include "support/world_test.h"

namespace Tarmavion {
namespace {

using namespace engine;

class Roster : public support::WorldTest {
protected:
    /// A roster of these names, where an empty name leaves the slot empty.
    static void Hold(std::vector<std::string> names) {
        auto roster = std::make_shared<TarmavionVehicleRosterAsset>();
        for (const std::string& name : names) {
            // An empty slot stays in the list as null, so the cars after it keep their numbers.
            roster->vehicles.push_back(name.empty() ? nullptr : MakeTemplate(name, {}));
        }
        Resources::Add<TarmavionVehicleRosterAsset>(TarmavionVehicleRosterAsset::ResourcePath,
                                                    [roster] { return roster; });
    }

    static int IndexOf(std::string name) {
        return TarmavionVehicleRoster::FindIndex(Template(std::move(name), {}));
    }
};

TEST_F(Roster, ASpawnedCarIsKnownByItsTemplatesNameAloneAndTheFirstSuchSlotWins) {
    Hold({"Coupe", "", " Van ", "Coupe(Clone)", "Pickup"});
    // Spaces around a name are ignored on both sides and (Clone) marks on the car asked for; the
    // rest must match exactly, case included. Slot 3 is itself named Coupe(Clone), but slot 0
    // matches first. A bare (Clone) leaves no name and must not match the empty slot 1.
    const std::pair<const char*, int> cases[] = {
        {"Coupe(Clone)", 0},
        {"Coupe", 0},
        {"Van (Clone)", 2},
        {"Van(Clone)(Clone)", 2},
        {"\tPickup(Clone) ", 4},
        {"coupe(Clone)", -1},
        {"Pick up", -1},
        {"(Clone)", -1},
        {"", -1},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(IndexOf(name), index) << name;
    EXPECT_EQ(TarmavionVehicleRoster::FindIndex(nullptr), -1);
}

TEST_F(Roster, EmptySlotsAndIndicesOutsideGiveNoCarAndAreClampedIntoTheRoster) {
    Hold({"Coupe", "", "Van", "Estate", "Pickup"});
    EXPECT_EQ(TarmavionVehicleRoster::Count(), 5);
    EXPECT_EQ(TarmavionVehicleRoster::TryGet(2)->Name(), "Van");
    for (int index : {-1, 1, 5}) EXPECT_EQ(TarmavionVehicleRoster::TryGet(index), nullptr);
    // Clamping looks at the range alone: 99 becomes 4, the last slot, and 1 stays 1 though it is
    // empty, so a clamped index may still give null.
    const std::pair<int, int> clamped[] = {{99, 4}, {-3, 0}, {1, 1}};
    for (const auto& [index, inside] : clamped) {
        EXPECT_EQ(TarmavionVehicleRoster::ClampIndex(index), inside);
    }
}

TEST_F(Roster, AMissingRosterReadsAsNoCarsAndIsLookedForAgainOnEachUse) {
    EXPECT_TRUE(TarmavionVehicleRoster::Vehicles().empty());
    EXPECT_EQ(TarmavionVehicleRoster::Count(), 0);
    EXPECT_EQ(TarmavionVehicleRoster::TryGet(0), nullptr);
    // With no slots the clamped index is 0, for which TryGet still gives null.
    EXPECT_EQ(TarmavionVehicleRoster::ClampIndex(7), 0);
    EXPECT_EQ(IndexOf("Coupe"), -1);

    Hold({"Coupe"});
    EXPECT_EQ(IndexOf("Coupe(Clone)"), 0);
}

}  // namespace
}  // namespace Tarmavion
