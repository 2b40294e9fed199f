/*
 * Drives a car down a bare straight road until a distance quest completes, then quits and starts
 * again to see that the distance was saved. The car sets out from z 0 along +z, so its z position
 * doubles as the meters driven.
 */
#include "content/cars/plain_car.h"
#include "driver/game_driver.h"
#include "engine/physics/collider.h"
#include "player_data/progression/player_progression.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace Tarmavion::Progression {
namespace {

using namespace engine;
using namespace std::chrono;

void BuildStraight(Object& scene) {
    // The slab is one meter thick and centered half a meter down, so its top lies at height 0 and
    // it runs from z -100 to 900.
    scene.AddChild("Road", {0, -0.5f, 400}).Add<BoxCollider>(Vec3(200, 1, 1000));
}

TEST(QuestDrive, DrivingCompletesAQuestWithItsToastAndTheRestSurvivesAQuit) {
    const support::BootOptions boot{
        .scene = "Straight", .prepare = [] { Scenes::AddSimple("Straight", BuildStraight); }};
    support::GameDriver game;
    game.clock.SetLocal(local_days(2025y / 1 / 1) + 12h);
    game.Start(boot);
    PlayerProgression::Record(QuestKind::DriveMeters, 7600, 0, true);

    const Object& car =
        Traxvel::ProduceTraxvel(*Content::PlainCar(), {0, 0.1f, 0}, {}, true, true, true).Owner();
    game.Hold(Key::W);
    // With 7600 m recorded beforehand, the 8 km are reached near z 400; going on to 560 leaves 160
    // m of slack.
    ASSERT_TRUE(game.AdvanceUntil([&] { return car.Position().z > 560; }, 60.0));
    EXPECT_TRUE(game.Sees("Quest complete") && game.Sees("Drive 8 km"));

    game.Advance(2.0);
    const float driven = car.Position().z;
    game.Quit();
    game.Start(boot);
    const float oneSample = 25.0f;
    // Progress runs on past the goal: a car at z 600 should read about 8200, not 8000.
    EXPECT_NEAR(PlayerProgression::Weekly().Progress(0), 7600 + driven, oneSample);
}

}  // namespace
}  // namespace Tarmavion::Progression
