/*
 * Checks that the city as built gives free roam what it needs: open landing spots for crates,
 * landmarks a car can drive into, enough props and boards, and ramps that pay for a jump. The
 * fixture enters the game as a returning player and reads the live director and city map through
 * static helpers. Two tests inspect the scene as it stands, using points sampled along the roads;
 * the last one puts the player in the car and launches it over both ramps.
 */
#include <cstdlib>
#include <map>

#include "engine/physics/physics.h"
#include "engine/scene/scenes.h"
#include "modes/free_roam/free_roam_airdrop.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_landmark.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "scenarios/career/career_test.h"
#include "shell/city_map.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using Kind = FreeRoamSmashable::Kind;

/// What the city offers to free roam, as built from its plan.
class FreeRoamCity : public Career::CareerTest {
protected:
    void SetUp() override { Enter(Career::ReturningPlayer); }
    static FreeRoamDirector& FreeRoam() { return *FreeRoamDirector::Instance(); }
    static const CityMap& Map() { return *Scenes::FindObject("City")->Get<CityMap>(); }
    /// Points along every road's centre line, some 20 m apart.
    static std::vector<Vec3> RoadPoints() {
        std::vector<Vec3> points;
        for (const CityRoad& road : Map().roads) {
            for (std::size_t i = 1; i < road.points.size(); ++i) {
                const Vec3 from = road.points[i - 1], to = road.points[i];
                // Each segment adds its start but not its end, which the next segment supplies, so
                // a road's very last point is left out. A 50 m segment gives two points, at 0 and
                // 25 m; one of 12 m still gives its start.
                const int steps = std::max(1, static_cast<int>(Distance(from, to) / 20.0f));
                for (int k = 0; k < steps; ++k)
                    points.push_back(Lerp(from, to, static_cast<float>(k) / steps));
            }
        }
        return points;
    }
    static float Flat(Vec3 a, Vec3 b) { return Distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}); }
};

TEST_F(FreeRoamCity, CratesLandUnderOpenSkyWithinReachOfEveryStreet) {
    const std::vector<Vec3>& spots = FreeRoam().airdrop->spots;
    EXPECT_GE(spots.size(), 30u);
    EXPECT_LE(spots.size(), 40u);
    for (const Vec3& spot : spots) {
        // The ray starts half a metre up so that it does not begin in the ground under the spot.
        EXPECT_FALSE(Physics::Raycast(spot + Axis::Up * 0.5f, Axis::Up, 110.0f,
                                      {.triggers = Triggers::Ignore}))
            << "Something hangs over " << spot.x << ", " << spot.z;
    }
    for (const Vec3& point : RoadPoints()) {
        const bool reachable = std::ranges::any_of(spots, [&](Vec3 spot) {
            // A spot can be too near as well as too far: one 100 m away does not serve this point,
            // one 300 m away does.
            const float away = Flat(point, spot);
            return away >= 150.0f && away <= 450.0f;
        });
        EXPECT_TRUE(reachable) << "No crate can land for a car at " << point.x << ", " << point.z;
    }
}

TEST_F(FreeRoamCity, EveryLandmarkLiesOnAStreetAndTheKerbsHoldPropsAndBoards) {
    const std::vector<Vec3> roads = RoadPoints();
    for (const Ref<FreeRoamLandmark>& landmark : FreeRoam().landmarks) {
        const Vec3 at = landmark->Owner().Position();
        // The landmark's own height is used, so a road point counts by its place on the ground
        // alone.
        const bool reached = std::ranges::any_of(roads, [&](Vec3 point) {
            return landmark->Contains({point.x, at.y, point.z});
        });
        EXPECT_TRUE(reached) << landmark->id << " cannot be driven into";
    }

    Object& props = *FreeRoam().worldProps;
    std::map<Kind, int> kinds;
    int stacked = 0;
    for (FreeRoamSmashable* prop : props.GetAllInChildren<FreeRoamSmashable>()) {
        ++kinds[prop->Type()];
        stacked += !prop->knockWith.empty();
        EXPECT_FALSE(prop->IsSmashed());
    }
    // Enough for the quests of 15 and 100 smashes, and boards of both kinds all over the city.
    EXPECT_GE(kinds[Kind::Prop], 100);
    EXPECT_GE(kinds[Kind::RewardBoard], 10);
    EXPECT_GE(kinds[Kind::XpBoard], 5);
    EXPECT_GE(stacked, 5);
}

}  // namespace
}  // namespace Tarmavion::FreeRoam

namespace Tarmavion::FreeRoam {
namespace {

TEST_F(FreeRoamCity, TheRampsThrowACarLongEnoughForAJumpToPay) {
    VehicleAccessController::Instance()->StartDriving();
    ASSERT_TRUE(game.AdvanceUntil([] { return FreeRoam().Driving(); }));
    for (const char* id : {"ramp_low", "ramp_high"}) {
        const CityPlace& ramp = *Map().FindPlace(id);
        const Vec3 ahead = ramp.pose.rotation * Axis::Forward;
        // The car starts 25 m before the ramp's near edge: for a ramp 10 m long, 30 m back from
        // its middle.
        const Vec3 start = ramp.pose.position - ahead * (ramp.size.y / 2 + 25.0f);
        Car()->Rigid().Teleport({start + Axis::Up * 0.4f, ramp.pose.rotation});
        Car()->Rigid().SetVelocity(Vec3(0.0f));
        game.Advance(1.0);
        // Read once the car has settled, so that points earned before the launch are not counted
        // as the jump's.
        const std::int64_t xp = Progression::PlayerProgression::Xp();
        Car()->Rigid().SetVelocity(ahead * 30.0f);
        game.Advance(4.0);
        const std::int64_t paid = Progression::PlayerProgression::Xp() - xp;
        EXPECT_GE(paid, 10) << id;
        EXPECT_LE(paid, 30) << id;
    }
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
