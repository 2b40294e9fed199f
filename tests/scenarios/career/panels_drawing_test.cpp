/*
 * Plays the career's jobs in the drawn city and checks, panel after panel, that no label on screen
 * is clipped. A test starts the game in one language, turns drawing on and reaches its panels with
 * Tap, Choose or OpenCareer; Look then waits, checks and can save a picture. The steps build on
 * one another: a row index given to Choose fits just the panel that the steps before it opened.
 */
#include <cstdlib>

#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "localization/ui_localization.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::Career {
namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

/// The career's panels as a new player meets them, in each language.
class CareerPanelsDrawing : public testing::TestWithParam<const char*> {
protected:
    // Runs the game for 0.4 s first, which adds to the caller's own waits. A clipped label does
    // not stop the test, so the later panels are still checked. With CAREER_PICTURES set, the
    // picture gets a name such as English_task.png.
    void Look(const std::string& panel) {
        game.Advance(0.4);
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << panel;
        if (const char* folder = std::getenv("CAREER_PICTURES")) {
            game.Screenshot(std::string(folder) + "/" + GetParam() + "_" + panel + ".png");
        }
    }
    /// The city, drawn, for a player who finished the opening.
    void StartReturning() {
        game.Start({.scene = SceneNames::City, .prepare = [language = GetParam()] {
                        QrxUiLocalization::SetLanguage(language);
                        ReturningPlayer();
                    }});
        game.StartDrawing();
        game.Advance(1.5);
    }
    // Clicks a row by its index, counted from 0, so no answer has to be spelled in four languages.
    // The row must be on the panel now shown.
    void Choose(int row) {
        CareerDirector::Instance()->Hud()->Choice(row)->button->Click();
        game.Advance(0.4);
    }

    support::GameDriver game;
};

TEST_P(CareerPanelsDrawing, TheOpeningAndTheJobsReadWell) {
    game.Start({.scene = SceneNames::City,
                .prepare = [language = GetParam()] { QrxUiLocalization::SetLanguage(language); }});
    game.StartDrawing();
    game.Advance(1.5);
    game.Tap("Driving Jobs");
    Look("task");
    Choose(0);
    Look("welcome");
    Choose(0);
    game.Advance(0.5);
    Look("first_drive");

    // Past the opening, the garage's jobs and a conversation with Misha.
    CareerProgress& record = CareerSave::Read();
    // With the opening marked as done and no step left, the next tap finds the list of jobs
    // instead of the first drive's task.
    record.openingCompleted = true;
    record.stepId.clear();
    game.Tap("Driving Jobs");
    Look("jobs");
    Choose(0);
    Look("conversation");
    Choose(0);
    Choose(0);
    Look("cars");
    CareerDirector::Instance()->Hud()->primary->Click();
    game.Advance(1.0);
    Look("supply_drive");
}

TEST_P(CareerPanelsDrawing, TheParkingJobReadsWell) {
    StartReturning();
    VehicleAccessController::Instance()->StartDriving();
    game.Advance(0.5);
    game.Tap("Driving Jobs");
    Look("garage_jobs");
    Choose(1);
    Look("parking_drive");

    // Near the bay, with the sensors; then in it, holding still; then paid.
    const Object& bay = *Scenes::FindObject("Parking job obstacles");
    Traxvel_CarControllerV3& car = *TarmavionVehicleRuntime::ActiveVehicle();
    // 12 m behind the bay's origin along its own axis, 0.6 m up and facing it.
    car.Rigid().Teleport({bay.TransformPoint({0.0f, 0.6f, -12.0f}), bay.Rotation()});
    car.Rigid().SetVelocity(Vec3(0.0f));
    game.Advance(1.2);
    Look("parking_near");
    game.Tap("Top View");
    game.Advance(0.8);
    Look("parking_top");
    game.Tap("Top View");
    car.Rigid().Teleport({bay.Position() + Axis::Up * 0.6f, bay.Rotation()});
    // Look adds 0.4 s, so the car is seen 2.0 s after the drop. Settling takes part of that, so
    // the two-second hold is still running; the next 1.9 s take it past its end.
    game.Advance(1.6);
    Look("parking_hold");
    game.Advance(1.5);
    Look("parking_result");
}

TEST_P(CareerPanelsDrawing, TheCityJobsReadWell) {
    StartReturning();
    CareerDirector& director = *CareerDirector::Instance();
    VehicleAccessController& access = *VehicleAccessController::Instance();
    const CareerJobPoint& board = *director.jobPoints.front();
    access.StartOnFoot(board.Position() + Axis::Forward * 2.0f, Quat());
    game.Advance(0.8);
    Look("board_near");
    game.Tap("Interaction");
    Look("board");
    Choose(0);
    Look("taxi_offer");
    Choose(0);
    access.StartDriving();
    game.Advance(0.8);
    Look("taxi_drive");
    director.OpenCareer();
    Look("taxi_task");
    // Row 1 ends the taxi trip, so OpenCareer shows the list again, where row 3 leads to the
    // city's jobs.
    Choose(1);

    director.OpenCareer();
    Choose(3);
    Look("city");
    Choose(0);
    Look("sprint");
    director.OpenCareer();
    Look("sprint_task");
    Choose(1);
    director.OpenCareer();
    Choose(3);
    Choose(1);
    Look("cache");
}

INSTANTIATE_TEST_SUITE_P(Languages, CareerPanelsDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
}  // namespace Tarmavion::Career
