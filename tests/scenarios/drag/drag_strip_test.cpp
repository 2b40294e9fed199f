/*
 * Runs the player's car through the drag strip's start, race and finish at exact moments, by
 * setting the wall clock and placing the car by hand. The start tree follows the wall clock in a
 * cycle of 30 seconds that begins with its green, so a test first picks a phase of that cycle,
 * then stages the car, then sends it over a line. Results are read from the lane's run, its lamps
 * and its board. The strip and car pointers belong to the running session and have to be found
 * again after a restart.
 */
#include <chrono>
#include <cstdlib>
#include <string>

#include "driver/game_driver.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "localization/ui_localization.h"
#include "modes/drag/drag_strip_controller.h"
#include "player_data/progression/player_progression.h"
#include "shell/city_map.h"
#include "shell/scenes/scene_names.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;
using DragRacing::DragRunState;
using DragRacing::DragSignal;
using DragRacing::DragStripController;
using QRX::Localization::QrxUiLocalization;

/// A moment at which a cycle of the start tree begins: its green.
constexpr std::int64_t CycleStart = 1'700'000'010;
constexpr float StartLine = -300.0f;  ///< along the arena, from its middle
// 102 metres past the arena's middle, as -300 + 402 = 102.
constexpr float FinishLine = StartLine + 402.0f;

/// The player's car on lane 1 of the city's drag strip, on a wall clock that the test sets.
class DragStrip : public testing::Test {
protected:
    void SetUp() override {
        game.Start({.scene = SceneNames::City});
        Find();
    }

    // Has to follow every start or restart of the game, since the pointers of the former session
    // no longer hold.
    void Find() {
        game.Advance(1.0);
        strip = Scenes::Active().Top().Find("Drag Strip")->Get<DragStripController>();
        car = Traxvel_SceneManager::Instance().activePlayerVehicle.Get();
    }

    /// Sets the wall clock `phase` seconds into a cycle; the strip reads it when it regains focus,
    /// as it would after the device's clock was changed.
    void SetPhase(double phase) {
        using namespace std::chrono;
        // A double near 1.7 billion seconds resolves about a quarter of a microsecond, so rounding
        // to whole microseconds removes its noise without losing any of the phase. The 0.1 s
        // played below means that the cycle stands at phase + 0.1 on return.
        game.clock.SetUtc(UtcTime(round<microseconds>(duration<double>(CycleStart + phase))));
        World::Current().SetFocused(false);
        World::Current().SetFocused(true);
        game.Advance(0.1);
    }

    double PhaseNow() const {
        using namespace std::chrono;
        // Not wrapped at the end of a cycle: 30.3 means 0.3 seconds into the next one.
        return duration<double>(game.clock.UtcNow().time_since_epoch()).count() - CycleStart;
    }

    /// Drives the staged car over the start line so that it is seen there `phase` seconds into
    /// the cycle.
    void CrossStartAt(double phase) {
        // Stops the clock one frame short of the phase, so that the frame played below ends on it.
        // The phase must therefore lie ahead of the present one by at least a frame: after
        // SetPhase(0.2) the cycle stands at 0.3, which leaves room for 0.412.
        game.clock.Advance(phase - PhaseNow() - game.frameSeconds);
        PlaceCar(StartLine - 1.5f, 12.0f);
        game.Frames();
    }

    /// Puts the car in lane 1 with its middle `along` metres down the arena, moving `speed` m/s.
    void PlaceCar(float along, float speed) {
        const Object& arena = strip->Owner();
        // The offset is in the arena's own axes, so lane 1 is 4 metres to the left of its middle
        // line however the arena is turned.
        const Vec3 at = arena.Position() + arena.Rotation() * Vec3(-4.0f, 0.6f, along);
        Traxvel::ProcessTransport(*car, at, arena.Rotation());
        car->Rigid().SetVelocity(arena.Forward() * speed);
        // Clears the spin, so that nothing from the car's earlier motion turns it off the lane.
        car->Rigid().SetAngularVelocity(Vec3(0.0f));
    }

    // Leaves the car at rest with its middle 2.7 metres before the line, and gives the strip a
    // second to notice it.
    void Stage() {
        PlaceCar(StartLine - 2.7f, 0.0f);
        game.Advance(1.0);
    }

    const DragStripController::Lane& Lane() const { return strip->lanes[0]; }
    std::string Board() const { return Lane().resultDisplay->Text(); }
    std::string Countdown() const { return strip->countdownDisplay->Text(); }
    bool Lit(const Ref<Renderer>& lamp, const MaterialPtr& colour) const {
        // A lamp has no on or off flag here; its state is the material that its renderer holds at
        // the moment.
        return lamp->GetMaterial() == colour;
    }

    support::GameDriver game;
    DragStripController* strip = nullptr;
    Traxvel_CarControllerV3* car = nullptr;
};

TEST_F(DragStrip, AStagedCarLaunchedOnGreenIsTimedToTheFinishAndPaid) {
    // Well after the green and well before the ambers, so the car has time to stage.
    SetPhase(12.0);
    EXPECT_EQ(Board(), "APPROACH\nTHE LINE");
    Stage();
    EXPECT_EQ(Board(), "STAGED");
    EXPECT_TRUE(Lit(Lane().stageLamp, strip->whiteOn));
    EXPECT_TRUE(Lit(Lane().redLamp, strip->redOn));
    EXPECT_TRUE(Lit(Lane().greenLamp, strip->lampOff));
    // 12.0 + 0.1 from SetPhase + 1.0 from Stage + 15.5 comes to a phase of 28.6.
    game.Advance(15.5);  // through the ambers; the car stays staged
    EXPECT_EQ(Board(), "STAGED");
    if (const char* shots = std::getenv("TARMAVION_SHOTS")) {
        for (const char* language : {"English", "Turkish", "Azerbaijan", "Russian"}) {
            QrxUiLocalization::SetLanguage(language);
            game.Frames(6);
            game.Screenshot(std::string(shots) + "/drag_tree_" + language + ".jpg");
        }
        QrxUiLocalization::SetLanguage("English");
        // The frames drawn for the pictures moved the clock on, so it is put back to the 28.6 at
        // which they began.
        SetPhase(28.6);
    }

    const int xp = Progression::PlayerProgression::Xp();
    SetPhase(0.2);
    EXPECT_EQ(strip->CurrentSignal(), DragSignal::Green);
    EXPECT_TRUE(Lit(Lane().greenLamp, strip->greenOn));
    CrossStartAt(0.412);
    ASSERT_EQ(Lane().run.State(), DragRunState::Racing);
    EXPECT_EQ(Board(), "RACING");
    EXPECT_NEAR(Lane().run.Reaction(), 0.412, 0.0005);

    game.Advance(10.5);
    // The run is timed on the real clock. With 10.5 seconds already played, this skips the
    // remaining 0.58 or so, to one frame before 11.084 seconds after the launch, and the next
    // frame sees the car at the finish.
    game.clock.Advance(Lane().run.LaunchTime() + 11.084 - game.clock.RealSeconds() -
                       game.frameSeconds);
    PlaceCar(FinishLine - 2.5f, 40.0f);
    game.Frames();
    ASSERT_EQ(Lane().run.State(), DragRunState::Finished);
    EXPECT_EQ(Board(), "11,084 s\nREACTION 0,412");
    if (const char* shots = std::getenv("TARMAVION_SHOTS")) {
        game.Frames(20);
        game.Screenshot(std::string(shots) + "/drag_time.jpg");
    }
    EXPECT_EQ(Progression::PlayerProgression::Xp(), xp + 10);

    // The time keeps its comma in every language.
    for (const auto& [language, text] : {std::pair{"Turkish", "11,084 sn\nTEPKİ 0,412"},
                                         {"Azerbaijan", "11,084 san\nREAKSİYA 0,412"},
                                         {"Russian", "11,084 с\nРЕАКЦИЯ 0,412"},
                                         {"English", "11,084 s\nREACTION 0,412"}}) {
        QrxUiLocalization::SetLanguage(language);
        game.Frames(4);
        EXPECT_EQ(Board(), text) << language;
    }

    // Out of the way and at rest, the car leaves the result alone: the board keeps it for seven
    // more seconds and has cleared it a second later.
    PlaceCar(FinishLine + 100.0f, 0.0f);
    game.Advance(7.0);
    EXPECT_EQ(Board(), "11,084 s\nREACTION 0,412");
    game.Advance(1.0);
    EXPECT_EQ(Board(), "APPROACH\nTHE LINE");
    // Still ten, so the run was paid once and not again while its result stood on the board.
    EXPECT_EQ(Progression::PlayerProgression::Xp(), xp + 10);
}

TEST_F(DragStrip, CrossingTheStartOnAnAmberOrAfterTheGreenIsAFalseStart) {
    // 28.0 falls among the ambers before the next green, 6.0 too long after the last one.
    for (const double phase : {28.0, 6.0}) {
        // Each round goes back to a quiet part of the cycle, because the car must be staged before
        // it can start falsely.
        SetPhase(10.0);
        Stage();
        ASSERT_EQ(Board(), "STAGED") << phase;
        SetPhase(phase);
        PlaceCar(StartLine - 1.5f, 12.0f);
        ASSERT_TRUE(
            game.AdvanceUntil([&] { return Lane().run.State() != DragRunState::Staged; }, 1.0))
            << phase;
        EXPECT_EQ(Lane().run.State(), DragRunState::FalseStart) << phase;
        EXPECT_EQ(Board(), "FALSE START") << phase;
        EXPECT_TRUE(Lit(Lane().redLamp, strip->redOn)) << phase;
        EXPECT_TRUE(Lit(Lane().greenLamp, strip->lampOff)) << phase;
        // Far enough past the line not to be staged again, so the board can return to its
        // invitation.
        PlaceCar(StartLine + 60.0f, 0.0f);
        game.Advance(8.5);
        EXPECT_EQ(Board(), "APPROACH\nTHE LINE") << phase;
    }
}

TEST_F(DragStrip, ACarThatRollsOffTheStageStaysStagedOnlyInTheLastSecondsBeforeTheAmbers) {
    // The same roll back to 12 metres before the line loses the stage at 15.0 but not at 22.5. The
    // staying case has to come last, as the race below starts from the stage that it leaves.
    for (const auto& [phase, staysStaged] : {std::pair{15.0, false}, {22.5, true}}) {
        SetPhase(10.0);
        Stage();
        SetPhase(phase);
        PlaceCar(StartLine - 12.0f, 0.0f);
        game.Advance(0.5);
        EXPECT_EQ(Board(), staysStaged ? "STAGED" : "APPROACH\nTHE LINE") << phase;
    }
    // Backing over the finish line of a racing run does not finish it.
    SetPhase(0.5);
    // No new Stage is needed: the car still counts as staged from the last round of the loop.
    CrossStartAt(1.25);
    ASSERT_EQ(Lane().run.State(), DragRunState::Racing);
    EXPECT_NEAR(Lane().run.Reaction(), 1.25, 0.0005);
    // Starts beyond the finish and moves backwards, up to 3 metres in the half second that
    // follows.
    PlaceCar(FinishLine + 3.5f, -6.0f);
    game.Advance(0.5);
    EXPECT_EQ(Lane().run.State(), DragRunState::Racing);
}

TEST_F(DragStrip, TheTreeFollowsTheWallClockInEveryRunAndThroughAPause) {
    SetPhase(27.5);
    EXPECT_EQ(strip->CurrentSignal(), DragSignal::AmberOne);
    EXPECT_EQ(Countdown(), "GET READY\n3");
    EXPECT_TRUE(Lit(Lane().amberLamps[0], strip->amberOn));

    // Another run, booted at another moment of its own, shows the same lights at the same time.
    game.clock.Advance(123.25);
    game.Restart();
    Find();
    // Restarting and finding the strip take time of their own, so the expected light is worked out
    // from the clock instead of being a fixed one.
    const DragRacing::DragStartCycle now(static_cast<double>(CycleStart) + PhaseNow());
    EXPECT_EQ(strip->CurrentSignal(), now.Signal());
    SetPhase(27.5);
    EXPECT_EQ(strip->CurrentSignal(), DragSignal::AmberOne);
    EXPECT_EQ(Countdown(), "GET READY\n3");

    // The cycle stands at 5.3 after SetPhase, so 24.7 seconds are left and the board rounds them
    // up to 25.
    SetPhase(5.2);
    EXPECT_EQ(Countdown(), "START IN\n25");
    // Game time stands still while the wall clock runs on: 25.3 leaves 4.7, shown as 05, and five
    // seconds later 30.3 is 0.3 into the next green.
    Time::SetScale(0.0f);  // as the pause menu does
    game.Advance(20.0);
    EXPECT_EQ(Countdown(), "START IN\n05");
    game.Advance(5.0);
    EXPECT_EQ(strip->CurrentSignal(), DragSignal::Green);
    EXPECT_EQ(Countdown(), "GO!");
    Time::SetScale(1.0f);
}

}  // namespace
