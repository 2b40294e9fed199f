/*
 * Runs the distance and speed tracker in a world where the test itself places the car. Each step
 * sets a position or a velocity and then advances the clock, so that the tracker takes a sample.
 * Distance is held back until 500 metres have gathered, or until a pause or quit hands over the
 * rest, so the tests read the quest board in the first case and the saved counters in the second.
 */
#include "player_data/progression/driving_tracker.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/resources.h"
#include "player_data/progression/player_progression.h"
#include "player_data/user_data_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion::Progression {
namespace {

using namespace engine;
using namespace std::chrono;

/// Follows cars that never wake, and are moved by hand.
class DrivingTracker : public QRX::UserData::UserDataTest {
protected:
    DrivingTracker() {
        // An eighth of a second is exact in binary, so eight frames make exactly one second.
        frameSeconds = 0.125;
        Resources::Add<Traxvel_Settings>(Traxvel_Settings::ResourcePath,
                                         [] { return std::make_shared<Traxvel_Settings>(); });
        ProgressionDrivingTracker::Install();
        ChangeCar({});
    }

    void ChangeCar(Vec3 position) {
        Object& object = Object::Create("Car");
        object.SetActive(false);
        object.SetPosition(position);
        object.Add<RigidBody>();
        car = &object.Add<Traxvel_CarControllerV3>();
        car->isGrounded = true;
        Traxvel_SceneManager::Instance().activePlayerVehicle = car;
        // Lets the tracker sample the new car where it stands, so that later steps are measured
        // from here.
        Advance(1.0);
    }

    /// Each step lies between two samples.
    void Move(Vec3 step, int count = 1) {
        for (int i = 0; i < count; ++i) {
            car->Owner().SetPosition(car->Owner().Position() + step);
            Advance(1.0);
        }
    }

    int SavedCounter(const char* key) { return store->Saved().privateData.progression[key]; }
    int SavedMetres() { return SavedCounter("quests.weekly.s0.progress"); }

    Traxvel_CarControllerV3* car = nullptr;
};

TEST_F(DrivingTracker, ReportsEvery500MetresAndTheRestAtPauseAndQuit) {
    // Fifteen steps make 480 metres, which is short of a report. The sixteenth makes 512, and all
    // of it is reported, not just 500.
    Move({0, 0, 32}, 15);
    EXPECT_EQ(PlayerProgression::Weekly().Progress(0), 0);
    Move({0, 0, 32});
    EXPECT_EQ(PlayerProgression::Weekly().Progress(0), 512);

    // These 250 metres are too few for a report of their own, so the pause brings the total to 512
    // + 250 = 762. The 350 that follow make it 1112 at quit.
    Move({50, 0, 0}, 5);
    world.SetPaused(true);
    EXPECT_EQ(SavedMetres(), 762);
    Move({50, 0, 0}, 7);
    world.Quit();
    EXPECT_EQ(SavedMetres(), 1112);
    // The reports of 512, 250 and 350 metres earn 5, 2 and 4 XP, about one for each 100 metres.
    EXPECT_EQ(SavedCounter("player.xp"), 5 + 2 + 4);
}

TEST_F(DrivingTracker, TeleportsFallsAndChangesOfCarAreNoDistance) {
    Move({0, 0, 61});
    // The fall is left out but the sideways part counts: 3 and 4 give 5 metres. With the last step
    // of 10 that makes 15, so the leap of 61 and the 20 between the cars add nothing.
    Move({3, -50, 4});
    ChangeCar(car->Owner().Position() + Vec3(20, 0, 0));
    Move({10, 0, 0});
    world.Quit();
    EXPECT_EQ(SavedMetres(), 15);
}

TEST_F(DrivingTracker, TheBestGroundSpeedCountsAnewEachDay) {
    const auto findSpeedDay = [&] {
        // Moves on at least one day even if today already has a speed quest, so the second call
        // reaches a new day with its progress cleared.
        do {
            clock.SetLocal(clock.LocalNow() + 24h);
        } while (PlayerProgression::Daily().Item(1).kind != QuestKind::TopSpeedKmh);
    };
    const auto bestAfter = [&](float kmh) {
        // Falling at 30 m/s is 108 km/h. If it counted, 39.9 km/h along the ground would come out
        // at about 115.
        car->Rigid().SetVelocity({0, -30, kmh / 3.6f});
        Advance(1.0);
        return PlayerProgression::Daily().Progress(1);
    };
    findSpeedDay();
    // 39.9 gives nothing while 45.5 gives 45, so a least speed lies between them. Fractions are
    // cut off: 90.5 counts as 90.
    EXPECT_EQ(bestAfter(39.9f), 0);
    EXPECT_EQ(bestAfter(90.5f), 90);
    car->isGrounded = false;
    EXPECT_EQ(bestAfter(120.5f), 90);
    car->isGrounded = true;
    findSpeedDay();
    EXPECT_EQ(bestAfter(45.5f), 45);
}

}  // namespace
}  // namespace Tarmavion::Progression
