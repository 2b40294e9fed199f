#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/services/analytics_file.h"
#include "modes/free_roam/free_roam_director.h"
#include "player_data/progression/player_progression.h"
#include "scenarios/training/parking_school.h"

namespace Tarmavion {
namespace {

using namespace engine;

class ParkingRun : public ParkingSchool {
protected:
    std::string Hud(const std::string& path) { return game.Read("Parking Training HUD/" + path); }

    /// The last analytics event of this name, or null.
    nlohmann::json LastEvent(std::string_view name) const {
        nlohmann::json found;
        std::ifstream file(game.DataFolder() / AnalyticsFile::FileName);
        for (std::string line; std::getline(file, line);) {
            auto record = nlohmann::json::parse(line);
            if (record.at("event") == name) found = record.at("parameters");
        }
        return found;
    }
};

TEST_F(ParkingRun, AFirstPerfectParkingPaysUnlocksTheNextLevelAndFreeRoamComesBack) {
    OpenMenu();
    game.Tap("Parking School");
    game.Frames(2);
    game.Tap("Parking Levels/Window/Grid/Row 1/Level 1");
    FinishLoading();
    ASSERT_TRUE(game.AdvanceUntil([] { return Mode() && Mode()->Car(); }, 20.0));
    game.Advance(0.5);
    EXPECT_EQ(FreeRoam::FreeRoamDirector::Instance(), nullptr);
    EXPECT_EQ(Hud("Safe Area/Driving/Status/Level"), "Level 1 / 20");
    EXPECT_EQ(Mode()->catalog->missions[0].timeLimit, 60);
    const std::int64_t xp = Progression::PlayerProgression::Xp();

    ASSERT_TRUE(Drive({}));
    ASSERT_TRUE(HoldStill());
    game.Advance(1.0);
    EXPECT_EQ(Mode()->Hits(), 0);
    EXPECT_EQ(Mode()->Rating(), 3);
    EXPECT_EQ(Hud("Safe Area/Result/Window/Title"), "Perfect parking");
    EXPECT_EQ(Hud("Safe Area/Result/Window/Reward/Amount"), "+3,000");
    EXPECT_EQ(Progression::PlayerProgression::Xp() - xp, 45);
    EXPECT_EQ(Prefs().GetInt(ParkingTrainingProgress::ProgressKey), 1);
    const nlohmann::json event = LastEvent("parking_mission_complete");
    ASSERT_FALSE(event.is_null());
    EXPECT_EQ(event.at("level_label"), "L01");
    EXPECT_EQ(event.at("reason"), "parked");
    EXPECT_EQ(event.at("first_completion"), 1);
    EXPECT_LE(event.at("duration_seconds").get<double>(), 40.0);

    // A passed level that is not the last offers the next one and the grid, whose back leads out.
    EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Result/Window/Buttons/Menu"));
    game.Tap("Parking Training HUD/Safe Area/Result/Window/Buttons/Levels");
    game.Frames(2);
    EXPECT_TRUE(Course().layout->ActiveSelf());
    game.Tap("Parking Training HUD/Parking Levels/Window/Back");
    FinishLoading();
    game.Frames(3);
    EXPECT_EQ(game.Read("Parking School/Stars"), "3 / 60");
    game.Tap("Drive");
    FinishLoading();
    game.Advance(1.0);
    EXPECT_NE(FreeRoam::FreeRoamDirector::Instance(), nullptr);
    EXPECT_EQ(Mode()->CurrentPhase(), ParkingTrainingMode::Phase::Selection);
    EXPECT_FALSE(Mode()->Enabled());
}

TEST_F(ParkingRun, EscapePausesTheLevelWithItsClockAndResumesIt) {
    OpenSchool(0);
    Launch(0);
    game.Press(Key::Escape);
    EXPECT_TRUE(Mode()->Paused());
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(game.Sees("Parking Training HUD/Safe Area/Pause/Window/Resume"));
    const std::string clock = Hud("Safe Area/Driving/Clock/Timer");
    game.Advance(3.0);
    EXPECT_EQ(Hud("Safe Area/Driving/Clock/Timer"), clock);

    game.Press(Key::Escape);
    EXPECT_FALSE(Mode()->Paused());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Pause"));
    game.Advance(1.5);
    EXPECT_NE(Hud("Safe Area/Driving/Clock/Timer"), clock);
}

TEST_F(ParkingRun, AThirdKnockedConeIsADefeatWithNothingPaid) {
    OpenSchool(3);
    Launch(3);
    const std::int64_t xp = Progression::PlayerProgression::Xp();
    // Straight through three of the cones round the cathedral's bay.
    EXPECT_FALSE(Drive({{{25.65f, -10}, {8, -7}, {-8, -3}, {-8, 3}}}));
    game.Advance(1.0);
    EXPECT_EQ(Mode()->Hits(), ParkingTrainingMode::MaxHits);
    EXPECT_EQ(Hud("Safe Area/Result/Window/Title"), "Defeat");
    EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Result/Window/Reward"));
    EXPECT_TRUE(game.Sees("Parking Training HUD/Safe Area/Result/Window/Buttons/Menu"));
    EXPECT_EQ(Progression::PlayerProgression::Xp(), xp);
    EXPECT_EQ(Prefs().GetInt(ParkingTrainingProgress::ProgressKey), 3);
    EXPECT_EQ(LastEvent("parking_mission_fail").at("reason"), "hits");
}

}  // namespace
}  // namespace Tarmavion
