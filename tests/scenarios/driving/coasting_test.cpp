#include "test_track.h"

using namespace engine;
using namespace Tarmavion;

namespace {

/// How the car slows with the pedals up, and how fast it backs.
class Coasting : public support::TestTrack {
protected:
    /// Reaches `kmh` in the gear given, then lets go of W; the gearbox is left to the player.
    void LiftOffIn(int gear, float kmh) {
        AccelerateTo(kmh - 1.0f);
        car->AutomaticGear = false;
        car->ProcessGearShiftTo(gear);
        ASSERT_TRUE(
            game.AdvanceUntil([&] { return car->currentGear == gear && !car->changingGear; }));
        AccelerateTo(kmh);
        game.Release(Key::W);
    }

    /// Metres per second squared lost over so many seconds.
    float Deceleration(double seconds) {
        const float from = car->speed;
        game.Advance(seconds);
        return (from - car->speed) / 3.6f / static_cast<float>(seconds);
    }
};

TEST_F(Coasting, LiftingOffSlowsGentlyInTopGearAndHardInFirst) {
    Begin();
    LiftOffIn(std::ssize(car->gears) - 1, 100.0f);
    const double start = Time::Now();
    ASSERT_TRUE(game.AdvanceUntil([&] { return car->speed <= 80.0f; }, 30.0)) << car->speed;
    const double topGearSeconds = Time::Now() - start;
    EXPECT_GE(topGearSeconds, 6.0);
    EXPECT_LE(topGearSeconds, 12.0);
    const float topGear = 20.0f / 3.6f / static_cast<float>(topGearSeconds);

    Begin();
    LiftOffIn(0, 40.0f);
    game.Advance(1.0);  // the clutch lets go of a first gear that the throttle left
    EXPECT_GT(Deceleration(2.0), 3.0f * topGear);
}

TEST_F(Coasting, ReverseTopsOutNearFortyAndBacksStraight) {
    Begin();
    game.Hold(Key::S);
    float fastest = 0.0f;
    Watch(20.0, [&] { fastest = std::max(fastest, car->speed); });
    EXPECT_EQ(car->direction, -1);
    EXPECT_LT(car->ForwardVelocity() * 3.6f, -36.0f);
    EXPECT_NEAR(fastest, 40.0f, 3.0f);
    EXPECT_NEAR(Position().x, Grid.x, 0.5f);
}

}  // namespace
