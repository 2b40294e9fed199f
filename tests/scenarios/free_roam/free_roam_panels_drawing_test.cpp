/*
 * Plays one speed trap that is cancelled and one destruction run that uses up its time, and checks
 * at each stage that no label is cut off, saving pictures on request. The whole sequence is
 * repeated for four languages. Waiting runs with drawing off and ends with it on, so a panel is
 * looked at right after a wait or a press. The car is carried or stopped by hand, which makes the
 * stages come at the same moments in every language.
 */
#include <cstdlib>

#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "scenarios/career/career_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

/// A speed trap and a destruction run as a player sees them, in each language.
class FreeRoamPanelsDrawing : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The language is set before the scene starts, so panels built at the start already use
        // it.
        game.Start({.scene = SceneNames::City, .prepare = [language = GetParam()] {
                        Career::ReturningPlayer();
                        QrxUiLocalization::SetLanguage(language);
                    }});
        game.Advance(1.5);
        VehicleAccessController::Instance()->StartDriving();
        Wait(0.5);
    }
    /// Drawing every frame is slow: only the moments looked at are drawn.
    void Wait(double seconds) {
        game.StopDrawing();
        game.Advance(seconds);
        game.StartDrawing();
        game.Frames(2);
    }
    void Look(const std::string& panel) {
        EXPECT_THAT(game.ClippedLabels(), testing::IsEmpty()) << panel;
        if (const char* folder = std::getenv("FREE_ROAM_PICTURES"))
            game.Screenshot(std::string(folder) + "/" + GetParam() + "_" + panel + ".png");
    }
    static FreeRoamDirector& FreeRoam() { return *FreeRoamDirector::Instance(); }
    static FreeRoamHud& Hud() { return *FreeRoam().hud; }
    static FreeRoamChallenge& Challenge(std::string_view id) {
        for (const Ref<FreeRoamChallenge>& challenge : FreeRoam().challenges)
            if (challenge->id == id) return *challenge;
        throw std::runtime_error("no challenge");
    }
    static Traxvel_CarControllerV3& Car() { return *TarmavionVehicleRuntime::ActiveVehicle(); }
    void StopAtStart(const FreeRoamChallenge& challenge) {
        const Object& start = *challenge.start;
        Car().Rigid().Teleport({start.Position() + Axis::Up * 0.6f, start.Rotation()});
        Car().Rigid().SetVelocity(Vec3(0.0f));
        Wait(1.0);
    }
    /// Carries the car to a point at a steady speed.
    void Glide(Vec3 to, float speed) {
        const Vec3 from = Car().Owner().Position();
        to.y = from.y;
        const Quat heading = LookRotation(to - from);
        const float length = Distance(from, to);
        // Each frame moves the car by a sixtieth of its speed: at 36 m/s that is 0.6 m. The height
        // stays that of the starting point.
        for (float travelled = 0.0f; travelled < length; travelled += speed / 60.0f) {
            Car().Rigid().Teleport({from + (to - from) * (travelled / length), heading});
            // The velocity is set along with the position, so that the car is also moving at that
            // speed for whatever measures it.
            Car().Rigid().SetVelocity((to - from) / length * speed);
            game.Frames(1);
        }
    }
    void Press(std::string_view key) {
        // Buttons are pressed by their translated text, so the same steps work in each language.
        game.Tap(QrxUiLocalization::Text(key));
        game.Advance(0.3);
    }

    support::GameDriver game;
};

TEST_P(FreeRoamPanelsDrawing, APromptARunAndItsResultReadWell) {
    const FreeRoamChallenge& trap = Challenge("radar_boulevard");
    StopAtStart(trap);
    Look("howto");
    Press("freeroam.howto.ok");
    Look("prompt");
    Press("freeroam.start");
    Look("countdown");
    Wait(3.0);
    game.StopDrawing();
    for (int camera = 0; camera < 2; ++camera) {
        Vec3 to = trap.checkpoints[camera]->Position();
        // The target lies 4 m past the checkpoint, so that the car goes through it and does not
        // stop on the line.
        to += Normalized(to - Car().Owner().Position()) * 4.0f;
        Glide(to, 36.0f);
    }
    Wait(0.1);
    Look("run");
    game.Tap("Challenge Run/Cancel");
    Wait(2.5);
    Look("result_failed");
    Press("freeroam.close");
    // Brought to rest as a player would, before driving to the building site.
    game.StopDrawing();
    game.HoldFor(Key::S, 4.0);

    const FreeRoamChallenge& site = Challenge("destruction_site");
    StopAtStart(site);
    // The rules come up again because this is the first challenge of another kind.
    Press("freeroam.howto.ok");
    Press("freeroam.start");
    Wait(3.0);
    const Vec3 hit = Car().Owner().Forward() * 20.0f;
    // The targets are knocked directly, without the car, so the count on the panel does not depend
    // on how it drives.
    for (int i = 0; i < 9; ++i) site.targets[i]->Knock(hit);
    Wait(0.6);
    Look("destruction");
    // The run is left to use up its whole time limit, and the result panel gets 2.5 seconds more
    // to appear.
    Wait(site.timeLimit + 2.5);
    Look("result");
}

INSTANTIATE_TEST_SUITE_P(Languages, FreeRoamPanelsDrawing,
                         testing::Values("English", "Turkish", "Azerbaijan", "Russian"));

}  // namespace
}  // namespace Tarmavion::FreeRoam
