/*
 * Records a drive, plays it back and checks that the car ends where the drive did and that the
 * player then has control again. R starts and stops a recording, P starts and stops a replay, and
 * externalController on the car tells whether the replay is driving.
 */
#include "engine/scene/resources.h"
#include "proving_ground_test.h"
#include "vehicle_sim/replay/records.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Replaying = ProvingGround;

TEST_F(Replaying, ARecordedDriveIsDrivenAgainAndThenControlComesBack) {
    game.Press(Key::R);
    game.HoldFor(Key::W, 3.0);
    game.HoldFor(Key::D, 0.4);
    game.Hold(Key::W);
    // Stopping in the middle of a gear change is on purpose: the throttle check at the end shows
    // that the change does not stay stuck after the replay.
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->changingGear; }));
    game.Press(Key::R);
    game.Release(Key::W);
    const Vec3 end = Position();
    EXPECT_TRUE(support::Logged("Record saved!"));
    EXPECT_TRUE(std::ranges::any_of(Traxvel_Records::Instance().records, [](const auto& clip) {
        return clip->recordName.ends_with("_Player Car");
    }));
    game.Advance(2.0);

    game.Press(Key::P);
    EXPECT_LT(Distance(Position(), Places::Start), 0.5f);
    // S is held all through the replay. If the player's keys still reached the car, it would not
    // finish near the recorded end.
    ASSERT_TRUE(game.HoldUntil(
        Key::S, [&] { return !car->externalController; }, 15.0));
    EXPECT_LT(Distance(Position(), end), 1.5f);

    // The recording ended in the middle of a gear change.
    EXPECT_TRUE(game.HoldUntil(
        Key::W, [&] { return car->throttleSignal == 1.0f; }, 1.0));
    // Handing back the player's car must not release the cars that are driven by the computer.
    EXPECT_TRUE(Named<Car>("AI Car").externalController);
}

TEST_F(Replaying, AReplayCanBeCutShortAndNeedsNoRecordsAsset) {
    Resources::Remove(Traxvel_Records::ResourcePath);
    // With nothing recorded, P must leave the player in control.
    game.Press(Key::P);
    EXPECT_FALSE(car->externalController);

    game.Press(Key::R);
    game.HoldFor(Key::W, 2.0);
    game.Press(Key::R);
    game.Press(Key::P);
    EXPECT_TRUE(car->externalController);
    game.Press(Key::P);
    EXPECT_FALSE(car->externalController);
    game.Advance(1.0);
    // The replay was cut off early on, so a throttle left over from it would still show here.
    EXPECT_EQ(car->throttleSignal, 0.0f);
}

}  // namespace
}  // namespace Tarmavion
