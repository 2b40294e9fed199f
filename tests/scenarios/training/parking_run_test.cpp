/*
 * Plays parking levels through the menu, the city and the result window, and checks what each run
 * shows, pays and saves. A test opens the school with a given progress, launches a level, lets
 * Drive steer the car into the bay and HoldStill wait for the verdict, then reads the HUD, the
 * preferences and the analytics file. Drive leaves the car standing while the level may still be
 * running, so a rating is read only after the level has ended. Other tests cover tuned cars,
 * refused parking, pausing, an added level and defeat.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"
#include "engine/scene/scenes.h"
#include "engine/services/analytics_file.h"
#include "engine/ui/controls/slider.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/shared/parking_vehicle_footprint.h"
#include "player_data/progression/player_progression.h"
#include "scenarios/training/parking_school.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {
namespace {

using namespace engine;

class ParkingRun : public ParkingSchool {
protected:
    std::string Hud(const std::string& path) { return game.Read("Parking Training HUD/" + path); }

    std::string Hint() { return Hud("Safe Area/Driving/Hint Panel/Hint"); }
    // Measures the car that the mode is using now, so it needs a launched level. The result is a
    // copy that can be kept and compared after a restart.
    static Bounds Footprint() {
        return Career::ParkingVehicleFootprint::Measure(Car().Owner(), &Car().Rigid());
    }
    /// A page of the menu's tuning screen, from its strip of categories and back.
    void OnTuningPage(std::string_view category, const std::function<void()>& work) {
        // Starts and ends on the strip of categories, so calls can follow one another; the work
        // runs while the category's page is open.
        game.Tap("Tuning Screen/Categories/Strip/Viewport/Content/" + std::string(category));
        game.Frames(2);
        work();
        game.Tap("Tuning Screen/" + std::string(category) + " Screen/Header/Back");
        game.Frames(2);
    }

    /// The last analytics event of this name, or null.
    nlohmann::json LastEvent(std::string_view name) const {
        // A default json value is null, and each match overwrites the one before, so the last
        // event wins and a missing one stays null.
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
    // Car and Drive go through both pointers, so both must be set before the test goes on.
    ASSERT_TRUE(game.AdvanceUntil([] { return Mode() && Mode()->Car(); }, 20.0));
    game.Advance(0.5);
    EXPECT_EQ(FreeRoam::FreeRoamDirector::Instance(), nullptr);
    EXPECT_EQ(Hud("Safe Area/Driving/Status/Level"), "Level 1 / " + std::to_string(LevelCount()));
    EXPECT_EQ(Mode()->catalog->missions[0].timeLimit, 60);
    // Kept from before the run, as the reward is checked as a difference.
    const std::int64_t xp = Progression::PlayerProgression::Xp();

    // An empty way adds no points, so the car goes directly to the approach six metres before the
    // bay and then in.
    ASSERT_TRUE(Drive({}));
    ASSERT_TRUE(HoldStill());
    game.Advance(1.0);
    EXPECT_EQ(Mode()->Hits(), 0);
    EXPECT_EQ(Mode()->Rating(), 3);
    EXPECT_EQ(Hud("Safe Area/Result/Window/Title"), "Perfect parking");
    EXPECT_EQ(Hud("Safe Area/Result/Window/Reward/Amount"), "+3,000");
    EXPECT_EQ(Progression::PlayerProgression::Xp() - xp, 45);
    // Progress is a count of completed levels, so 1 means that the second level is now open.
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
    // The course must still be standing behind the grid, as the player has not left the city yet.
    EXPECT_TRUE(Course().layout->ActiveSelf());
    game.Tap("Parking Training HUD/Parking Levels/Window/Back");
    FinishLoading();
    game.Frames(3);
    EXPECT_EQ(game.Read("Parking School/Stars"), "3 / " + std::to_string(3 * LevelCount()));
    game.Tap("Drive");
    FinishLoading();
    game.Advance(1.0);
    EXPECT_NE(FreeRoam::FreeRoamDirector::Instance(), nullptr);
    // The mode is still in the scene during free roam, but it must be disabled and waiting at its
    // selection so that it does not take over the drive.
    EXPECT_EQ(Mode()->CurrentPhase(), ParkingTrainingMode::Phase::Selection);
    EXPECT_FALSE(Mode()->Enabled());
}

TEST_F(ParkingRun, ACarWithASpoilerRoofRailsAWideTrackAndPlatesCountsAsItsStockSelfDoes) {
    OpenSchool(0);
    Launch(0);
    // The stock car has to be measured first, because the tuning below is saved and the next
    // launch brings the tuned car.
    const Bounds stock = Footprint();

    Restart();
    game.Tap("Tuning");
    game.Frames(2);
    OnTuningPage("Body Kit", [&] {
        game.Tap("Category Spoiler");
        game.Tap("Option 2");
        game.Tap("Category Roof");
        game.Tap("Option 1");
    });
    OnTuningPage("Suspension", [&] {
        // Sets the slider directly instead of dragging it, so the offset is exactly 0.1.
        Scenes::FindObject("Tuning Screen/Suspension Screen/Body/Suspension/Offset Line/Offset")
            ->Get<ui::Slider>()
            ->SetValue(0.1f);
    });
    OnTuningPage("Decorative Plates", [&] {
        game.Tap("Front Plate");
        game.Tap("Rear Plate");
    });
    game.Tap("Tuning Screen/Categories/Header/Back");
    game.Frames(2);
    game.Tap("Parking School");
    game.Frames(2);
    game.Tap("Parking Levels/Window/Grid/Row 1/Level 1");
    FinishLoading();
    ASSERT_TRUE(game.AdvanceUntil([] { return Mode() && Mode()->Car(); }, 20.0));
    game.Advance(0.5);

    // The school's car is the player's own, as tuned.
    const Object& car = Car().Owner();
    // Shows that the parts really are on the car; without this, equal footprints would prove
    // nothing.
    for (const char* part :
         {"Trunk/Wing", "Roof Rails", "Plate_vehicle_0_Front", "Plate_vehicle_0_Rear"}) {
        const Object* shown = car.Find(part);
        EXPECT_TRUE(shown && shown->ActiveInHierarchy()) << part;
    }
    // The wheel's place shows that the offset was applied too.
    EXPECT_NEAR(Car().RearRightTyreCollider->Owner().LocalPosition().x, 0.87f, 0.01f);
    // None of it adds to what the bay measures.
    const Bounds tuned = Footprint();
    // Centre and half-size must agree within a millimetre on all three axes, so a wing that
    // lengthened the box or rails that raised it would fail here.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(tuned.center[axis], stock.center[axis], 1e-3f) << axis;
        EXPECT_NEAR(tuned.extents[axis], stock.extents[axis], 1e-3f) << axis;
    }

    ASSERT_TRUE(Drive({}));
    ASSERT_TRUE(HoldStill());
    EXPECT_EQ(Mode()->Rating(), 3);
    EXPECT_EQ(Prefs().GetInt(ParkingTrainingProgress::ProgressKey), 1);
}

TEST_F(ParkingRun, ACarInTheBayThatDoesNotCountIsToldWhy) {
    struct Case {
        Way way;
        const char* reason;
    } cases[] = {
        {{.askew = 20.0f}, "Not straight"},
        {{.shortOf = 2.2f}, "Not inside the lines"},
    };
    OpenSchool(0);
    Launch(0);
    for (const Case& c : cases) {
        // Drive returns true although the parking will be refused, because the level is still
        // running when the car stops.
        ASSERT_TRUE(Drive(c.way)) << c.reason;
        // Three seconds at rest are enough to show that the level does not end by itself; it must
        // still be running and give the reason.
        game.Advance(3.0);
        EXPECT_EQ(Mode()->CurrentPhase(), ParkingTrainingMode::Phase::Running) << c.reason;
        EXPECT_EQ(Hint(), c.reason);
        EXPECT_TRUE(game.Sees("Parking Training HUD/Safe Area/Driving/Hint Panel")) << c.reason;
        EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Driving/Hold")) << c.reason;
        // Again from the start.
        game.Press(Key::Escape);
        // The grid is reached from the pause window, and opening Level 1 again puts the car back
        // at its start. This also happens after the last case, which is what the good run below
        // starts from.
        game.Tap("Parking Training HUD/Safe Area/Pause/Window/Levels");
        game.Tap("Parking Training HUD/Parking Levels/Window/Grid/Row 1/Level 1");
        game.Advance(0.5);
    }

    // Coming in, the car is in the bay before it stands still; once still, it counts.
    std::string comingIn;
    // Drive empties the callback as it calls it, so the text is from the first moment within a
    // metre and a half of the stop, while the car still rolls.
    ASSERT_TRUE(Drive({}, 60.0, [&] { comingIn = Hint(); }));
    EXPECT_EQ(comingIn, "Still moving");
    ASSERT_TRUE(HoldStill());
    EXPECT_EQ(Mode()->Rating(), 3);
}

TEST_F(ParkingRun, EscapePausesTheLevelWithItsClockAndResumesIt) {
    OpenSchool(0);
    Launch(0);
    game.Press(Key::Escape);
    EXPECT_TRUE(Mode()->Paused());
    EXPECT_EQ(Time::Scale(), 0.0f);
    EXPECT_TRUE(game.Sees("Parking Training HUD/Safe Area/Pause/Window/Resume"));
    // Read after the pause has begun, so the text must stay the same while the test advances three
    // seconds.
    const std::string clock = Hud("Safe Area/Driving/Clock/Timer");
    game.Advance(3.0);
    EXPECT_EQ(Hud("Safe Area/Driving/Clock/Timer"), clock);

    game.Press(Key::Escape);
    EXPECT_FALSE(Mode()->Paused());
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(game.Sees("Parking Training HUD/Safe Area/Pause"));
    // The timer shows whole seconds, as in "00:50", so a second and a half is bound to change its
    // text.
    game.Advance(1.5);
    EXPECT_NE(Hud("Safe Area/Driving/Clock/Timer"), clock);
}

/// The school with one level more than the game's: the first level's course again, as the last.
void AddALevel() {
    using Content::ParkingLevelList;
    // Works on a copy, so the game's own list stays as it is. The lambda shares ownership and
    // hands out the same list at each request. Call it while the game is being prepared, before
    // the menu reads the levels.
    auto list = std::make_shared<ParkingLevelList>(*Content::ParkingLevels());
    list->levels.push_back({"parking.training.final", 50, list->levels.front().course});
    Resources::Add<ParkingLevelList>(std::string(ParkingLevelList::ResourcePath),
                                     [list] { return list; });
}

TEST_F(ParkingRun, ALevelMoreIsOneRecordThatTheGridShowsAndTheCityPlays) {
    // The count of built-in levels, without the added one. It is therefore also the added level's
    // index, while its number on the tile is one higher.
    const int count = LevelCount();
    OpenMenu([count] {
        AddALevel();
        // With all the built-in levels completed, the added one is the next to open. No ratings
        // are set, so the menu still shows 0 stars.
        Prefs().SetInt(ParkingTrainingProgress::ProgressKey, count);
    });
    EXPECT_EQ(game.Read("Parking School/Stars"), "0 / " + std::to_string(3 * (count + 1)));
    game.Tap("Parking School");
    game.Frames(2);
    const std::string number = std::to_string(count + 1);
    const std::string tile =
        "Parking Levels/Window/Grid/Row " + std::to_string(count / 5 + 1) + "/Level " + number;
    EXPECT_EQ(game.Read(tile + "/Number"), number);
    // Only labels of the grid matter here; clipped text elsewhere on the screen is passed over.
    for (const std::string& clipped : game.ClippedLabels())
        EXPECT_EQ(clipped.find("Parking Levels"), std::string::npos) << clipped;
    game.Tap(tile);
    FinishLoading();
    ASSERT_TRUE(game.AdvanceUntil(
        [] { return Mode() && Mode()->CurrentPhase() == ParkingTrainingMode::Phase::Running; },
        20.0));
    game.Advance(0.5);
    EXPECT_EQ(Mode()->CourseIndex(), count);
    EXPECT_EQ(Hud("Safe Area/Driving/Status/Level"), "Level " + number + " / " + number);
    // The 50 seconds given in AddALevel, still whole because the clock has not yet dropped a
    // second.
    EXPECT_EQ(Hud("Safe Area/Driving/Clock/Timer"), "00:50");

    // No way is needed, since the added level uses the first level's course.
    ASSERT_TRUE(Drive({}));
    ASSERT_TRUE(HoldStill());
    EXPECT_EQ(Mode()->Rating(), 3);
    EXPECT_EQ(Prefs().GetInt(ParkingTrainingProgress::ProgressKey), count + 1);
    // Ratings are keyed by index, so the added level's is stored under the count and not under its
    // number.
    EXPECT_EQ(
        Prefs().GetInt(std::string(ParkingTrainingProgress::RatingKey) + std::to_string(count)), 3);
}

TEST_F(ParkingRun, AThirdKnockedConeIsADefeatWithNothingPaid) {
    // Three completed levels open index 3, the fourth level, and give the progress that must not
    // change.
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
    // A lost level is not counted, so progress stays at 3.
    EXPECT_EQ(Prefs().GetInt(ParkingTrainingProgress::ProgressKey), 3);
    // If no such event was written, LastEvent gives null and at() throws, which fails the test as
    // well.
    EXPECT_EQ(LastEvent("parking_mission_fail").at("reason"), "hits");
}

}  // namespace
}  // namespace Tarmavion
