#include <fstream>
#include <nlohmann/json.hpp>

#include "appearance/plates/plate_manager.h"
#include "content/cars/plain_car.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/resources.h"
#include "engine/services/analytics_file.h"
#include "player_data/user_data_service.h"
#include "scenarios/shell/shell_test.h"
#include "shell/analytics/vehicle_analytics.h"
#include "shell/vehicles/spawn_hooks.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {
namespace {

using namespace engine;
using namespace testing;
using QRX::UserData::UserDataService;

class Spawning : public ShellTest {
protected:
    /// The analytics file, as "event index scene" for each line.
    std::vector<std::string> Events() const {
        // With no file yet the loop never runs and the list is empty. Each record's id and name
        // are checked against its index on the way, so a test that compares the short lines has
        // checked those too.
        std::vector<std::string> events;
        std::ifstream file(game.DataFolder() / AnalyticsFile::FileName);
        for (std::string line; std::getline(file, line);) {
            const auto record = nlohmann::json::parse(line);
            const auto& parameters = record.at("parameters");
            const int index = parameters.at("vehicle_index");
            EXPECT_EQ(parameters.at("vehicle_id"), UserDataService::MakeVehicleId(index));
            EXPECT_EQ(parameters.at("vehicle_name"), TarmavionVehicleRoster::TryGet(index)->Name());
            events.push_back(fmt::format("{} {} {}", record.at("event").get<std::string>(), index,
                                         parameters.at("game_scene").get<std::string>()));
        }
        return events;
    }

    static Traxvel_CarControllerV3& Car() {
        return *engine::Ref(TarmavionVehicleRuntime::ActiveVehicle());
    }
};

TEST_F(Spawning, APreviewTakesTheLastCarsPlaceParkedAndSavesNothing) {
    Start("Lobby");
    EXPECT_EQ(ActiveCarIndex(), 0);
    // The tilt of 3 degrees is there to be lost: the new car must keep the heading of 70 and stand
    // level. A pitch of 3 degrees left in would put the two forward vectors about 0.05 apart,
    // beyond the 0.01 allowed.
    Car().Owner().SetWorldPose({{4, 0, 2}, Euler(3, 70, 3)});
    Session().PreviewVehicle(2);
    EXPECT_NEAR(Distance(Car().Owner().Rotation() * Axis::Forward, Euler(0, 70, 0) * Axis::Forward),
                0.0f, 0.01f);

    // Two seconds of throttle must not move a previewed car, since its engine is off.
    game.HoldFor(Key::W, 2.0);
    EXPECT_EQ(ActiveCarIndex(), 2);
    // Inactive cars are counted as well, so a replaced car that was merely switched off would show
    // up here.
    EXPECT_EQ(Scenes::FindAll<Traxvel_CarControllerV3>(Inactive::Include).size(), 1u);
    EXPECT_LT(Distance(Car().Owner().Position(), {4, 0, 2}), 0.3f);
    EXPECT_FALSE(Car().engineRunning);
    EXPECT_TRUE(Car().Owner().GetInChildren<AudioSource>()->mute);
    EXPECT_EQ(UserDataService::ResolveVehicleId(&Car().Owner()), "vehicle_2");

    // A second start reads the save again; index 0 shows that the preview of car 2 never reached
    // it.
    Start("Lobby");
    EXPECT_EQ(ActiveCarIndex(), 0);
}

// Committing twice must log one selection, and the choice must already be saved when the game is
// killed. The analytics file outlives the kill, so the list spans both runs: the first spawn, the
// selection, the play of car 3 in Lobby that follows it, and the spawn in Yard.
TEST_F(Spawning, ACommittedCarSurvivesACrashAndIsDrivenWithItsEvents) {
    Start("Lobby");
    Session().PreviewVehicle(3);
    Session().CommitPreviewSelection();
    Session().CommitPreviewSelection();
    game.Kill();

    Start("Yard");
    EXPECT_EQ(ActiveCarIndex(), 3);
    EXPECT_LT(Distance(Car().Owner().Position(), YardSpawnPoint), 0.5f);
    game.HoldFor(Key::W, 2.0);
    EXPECT_GT(Car().speed, 10.0f);
    EXPECT_THAT(Events(), ElementsAre("vehicle_play 0 Lobby", "vehicle_selected 3 garage",
                                      "vehicle_play 3 Lobby", "vehicle_play 3 Yard"));
}

TEST_F(Spawning, PreviewingAnEmptySlotKeepsTheCarAndItsIndex) {
    Start("Lobby", [] { TarmavionVehicleRosterAsset::Instance().vehicles[2] = nullptr; });
    Session().PreviewVehicle(1);
    Session().PreviewVehicle(2);
    support::ExpectError("Vehicle index 2 is not available.");
    // The refused preview leaves car 1 as the pending choice, so that is what the commit saves.
    Session().CommitPreviewSelection();
    EXPECT_EQ(ActiveCarIndex(), 1);
    EXPECT_EQ(UserDataService::GetSelectedVehicleIndex(), 1);
}

TEST_F(Spawning, ASavedIndexBeyondTheRosterGivesItsLastCar) {
    Start("Yard", [] { UserDataService::SetSelectedVehicle(99, {}, false); });
    EXPECT_EQ(ActiveCarIndex(), TarmavionVehicleRoster::Count() - 1);
    // Yard spawns through its spawner and Lobby through its bootstrap; both must bring 99 down to
    // the last index.
    GoTo("Lobby");
    EXPECT_EQ(ActiveCarIndex(), TarmavionVehicleRoster::Count() - 1);
}

TEST_F(Spawning, ACarInTheMenuGetsItsPlateWhichIsTakenOverFromTheOlderKeysOnce) {
    Start("Lobby");
    TarmavionVehicleRosterAsset::Instance().vehicles[1] = MakeTemplate("Plated", [](Object& root) {
        Content::BuildPlainCar(root);
        root.Add<PlateZones>().frontZone = root.AddChild("Zone");
    });
    Session().Owner().Add<PlateManager>().plateTemplates = {MakeTemplate("Plate", [](Object&) {})};
    Prefs().SetInt("Car_01_Front_style", 0);
    // A rotation that cannot be parsed must not keep the plate from appearing.
    Prefs().SetString("Car_01_Front_rot", "rubbish");

    // Each round previews car 0 and then car 1, so car 1 is built anew. The first round takes over
    // the position (0, 0.5, 2). The second finds (9, 9, 9) under the older key, yet the plate must
    // stay where it was, because the older keys are read only once.
    for (const char* position : {R"({"x":0,"y":0.5,"z":2})", R"({"x":9,"y":9,"z":9})"}) {
        Prefs().SetString("Car_01_Front_pos", position);
        Session().PreviewVehicle(0);
        Session().PreviewVehicle(1);
        game.Frames();
        const Object* plate = Car().Owner().Find("Plate_Car_01_Front");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->LocalPosition(), Vec3(0, 0.5f, 2));
    }
}

TEST_F(Spawning, TheSpawnerStandsDownForATrainingOrTheCareer) {
    for (const auto hook :
         {&SpawnHooks::parkingTrainingRequested, &SpawnHooks::crushTrainingRequested,
          &SpawnHooks::careerOwnsInitialSpawn}) {
        Start("Yard");
        // The first Yard has already spawned a car without the hook. After the reload the active
        // vehicle must be null, so the spawner has stood down and the earlier car no longer counts
        // as active.
        SpawnHooks::Current().*hook = [] { return true; };
        GoTo("Yard");
        EXPECT_EQ(TarmavionVehicleRuntime::ActiveVehicle(), nullptr);
    }
}

TEST_F(Spawning, APlayCountsOncePerCarAndLoadAndNeverInTheMenu) {
    Start("Yard");
    // The spawn in Start has already counted car 0, so 0 adds nothing, the first 4 counts, the
    // second does not, and 99 is dropped as it is not in the roster. The reload clears the count,
    // so car 0 is logged again.
    for (int index : {0, 4, 4, 99}) VehicleAnalytics::Played(index, &Scenes::Active());
    GoTo("Yard");
    VehicleAnalytics::Played(1, &Scenes::Create(SceneNames::MainMenu));
    EXPECT_THAT(Events(),
                ElementsAre("vehicle_play 0 Yard", "vehicle_play 4 Yard", "vehicle_play 0 Yard"));
}

TEST_F(Spawning, APendingParkingTrainingHidesTheGaragesPickAndEitherTrainingHidesPlays) {
    Start("Yard");
    // With parking pending, neither event of car 1 is written; with crush pending, car 2 logs its
    // selection but no play; with neither, car 3 logs both. The leading play of car 0 comes from
    // Start, before the hooks are set.
    const struct {
        bool parking, crush;
        int index;
    } cases[] = {{true, false, 1}, {false, true, 2}, {false, false, 3}};
    for (const auto& [parking, crush, index] : cases) {
        SpawnHooks::Current().parkingTrainingRequested = [parking] { return parking; };
        SpawnHooks::Current().crushTrainingRequested = [crush] { return crush; };
        VehicleAnalytics::Selected(index);
        VehicleAnalytics::Played(index, &Scenes::Active());
    }
    EXPECT_THAT(Events(), ElementsAre("vehicle_play 0 Yard", "vehicle_selected 2 garage",
                                      "vehicle_selected 3 garage", "vehicle_play 3 Yard"));
}

/// Answers its check only when told to, and can lose events.
struct SlowAnalytics final : AnalyticsService {
    void CheckDependencies(std::function<void(Status)> done) override { answer = std::move(done); }
    void LogEvent(const AnalyticsEvent& event) override {
        if (broken) throw std::runtime_error("no room");
        // Relies on the order and type of the parameters: the third one must be the vehicle index
        // as a 64-bit integer, or at() or std::get throws.
        indices.push_back(std::get<std::int64_t>(event.parameters.at(2).value));
    }

    std::function<void(Status)> answer;
    std::vector<std::int64_t> indices;
    bool broken = false;
};

TEST_F(Spawning, TheFirstEventsWaitForAnalyticsWhoseFailuresDoNoHarm) {
    const auto service = std::make_shared<SlowAnalytics>();
    Start("Yard", [&] {
        Resources::Add<AnalyticsService>(AnalyticsService::ResourcePath, [&] { return service; });
    });
    // With the play of car 0 from Start this makes 40 events while the service has not answered.
    // Only the first 32 are kept, so the indices run 0, 1, 2, 3, 4, 0 and so on, and the last 8
    // are lost.
    for (int i = 1; i < 40; ++i) VehicleAnalytics::Selected(i % 5);
    EXPECT_THAT(service->indices, IsEmpty());

    service->answer(AnalyticsService::Status::Available);
    // Must be an ASSERT, as the loop below reads 32 entries.
    ASSERT_EQ(service->indices.size(), 32u);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(service->indices[i], i % 5);

    // The exception from LogEvent must end in the log and not reach the caller.
    service->broken = true;
    VehicleAnalytics::Selected(1);
    EXPECT_TRUE(support::Logged("no room"));
}

}  // namespace
}  // namespace Tarmavion
