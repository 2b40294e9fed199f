/*
 * Drives the car against two trailers in the running simulation and checks hitching, towing and
 * dropping. The first test works through held and pressed keys, each stage starting from the state
 * the last one left. The second calls attach and detach directly, so that the pause after a drop
 * can be timed closely.
 */
#include "proving_ground_test.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/trailer/truck_trailer.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion {
namespace {

using namespace engine;
using Towing = ProvingGround;

TEST_F(Towing, TheTrailerHitchesWhenBackedIntoIsTowedAndIsDropped) {
    auto& trailer = Named<Traxvel_TruckTrailer>("Trailer");
    const Object& box = trailer.Owner();
    // The car starts 0.2 off the trailer's centre line, so the hitch has to accept a slightly
    // crooked approach.
    Put(*car, Places::ParkedTrailer + Vec3(0.2f, 0.0f, 3.5f));
    game.Advance(0.5);
    ASSERT_TRUE(game.HoldUntil(Key::S, [&] { return trailer.IsAttached(); }));
    const float fitted = Traxvel_GetBounds::ProcessMaxBoundsExtent(box) +
                         Traxvel_GetBounds::ProcessMaxBoundsExtent(car->Owner());
    EXPECT_EQ(car->linkedTrailer, &trailer);
    EXPECT_FALSE(trailer.legs->ActiveSelf());

    ASSERT_TRUE(game.HoldUntil(
        Key::W, [&] { return car->speed > 60.0f; }, 12.0));
    game.HoldFor(Key::A, 0.5);
    game.Advance(1.0);
    EXPECT_NEAR(Distance(box.Position(), Position()), 2.36f, 0.1f);
    EXPECT_GT(Dot(box.Forward(), car->Owner().Forward()), 0.98f);
    EXPECT_NEAR(Traxvel_Camera::Active()->TPSDistance, 2.8f * fitted, 0.01f)
        << "the view from behind fits the car with its trailer";

    ASSERT_TRUE(game.HoldUntil(Key::S, [&] { return car->speed < 6.0f; }));
    EXPECT_EQ(Lit(box, Traxvel_Light::LightType::BrakeLight), "LR");
    game.Press(Key::T);
    // Taken straight after the drop, this separates a trailer that stayed put (under 1.5 away)
    // from a car that left (over 8).
    const Vec3 dropped = box.Position();
    game.HoldFor(Key::W, 3.0);
    EXPECT_FALSE(trailer.IsAttached());
    EXPECT_FALSE(car->linkedTrailer);
    EXPECT_TRUE(trailer.legs->ActiveSelf());
    EXPECT_LT(Distance(box.Position(), dropped), 1.5f);
    EXPECT_GT(Distance(box.Position(), Position()), 8.0f);
}

TEST_F(Towing, ADroppedTrailerWaitsASecondBeforeItHitchesAgain) {
    auto& trailer = Named<Traxvel_TruckTrailer>("Truck Trailer");
    // The trailer must already have its truck here, since the pointer is dereferenced unchecked.
    Car& truck = *trailer.carController;
    game.Advance(1.0);
    truck.ProcessDetachTrailer();
    game.Advance(0.9);
    trailer.AttachTrailer(truck);
    EXPECT_FALSE(trailer.IsAttached());
    // 0.9 and 0.2 make 1.1 seconds since the detach, just past the wait.
    game.Advance(0.2);
    trailer.AttachTrailer(truck);
    EXPECT_TRUE(trailer.IsAttached());
}

}  // namespace
}  // namespace Tarmavion
