/*
 * Plays the free-roam challenges as a player would: stop at a beacon, tap through the prompt, sit
 * out the count, drive the route and read the result. The helpers follow that order, StopAtStart,
 * then Start, then DriveCameras, and tests step in between them to cancel, get out or change a
 * setting. Checks go through the texts on screen as well as the director's attempt, coins and
 * experience, so both the rules and what the player sees are covered. Coins and experience are
 * read before a run and compared afterwards, as they add up over the test.
 */
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/free_roam/free_roam_challenge.h"
#include "modes/free_roam/free_roam_director.h"
#include "modes/free_roam/free_roam_hud.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "modes/shared/physics_world_query.h"
#include "scenarios/free_roam/free_roam_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;
using Progression::PlayerProgression;

// Turns km/h into m/s by multiplication: 110 * Kmh is about 30.6.
constexpr float Kmh = 1.0f / 3.6f;

/// The city's challenges as a returning player meets them.
class FreeRoamChallenges : public FreeRoamTest {
protected:
    static FreeRoamHud& Hud() { return *FreeRoam().hud; }
    // Skips empty references and throws for an unknown id, so a misspelt name ends the test with
    // an error instead of handing back nothing.
    static FreeRoamChallenge& Challenge(std::string_view id) {
        for (const Ref<FreeRoamChallenge>& challenge : FreeRoam().challenges)
            if (challenge && challenge->id == id) return *challenge;
        throw std::runtime_error("no challenge");
    }
    /// Stops the car on a challenge's start and waits for its prompt.
    void StopAtStart(const FreeRoamChallenge& challenge) {
        StopAt(challenge.start->Position(), challenge.start->Rotation(), 1.0);
    }
    /// Starts from the prompt and sits out the count.
    void Start() {
        // The rules come up only for a player who has not put them away yet, so their button is
        // tapped only when it is there. 3.2 s cover a count of three seconds with a little to
        // spare.
        if (Hud().HowToVisible()) TapSoon("GOT IT");
        TapSoon("START");
        game.Advance(3.2);
    }
    /// Drives the route through every camera at one speed.
    void DriveCameras(const FreeRoamChallenge& challenge, float kmh) {
        // The whole route keeps this one height: each goal takes over the y of the start, whatever
        // the height of its camera.
        Vec3 from = Car()->Owner().Position() - Axis::Up * 0.6f;
        for (const Ref<Object>& camera : challenge.checkpoints) {
            Vec3 to = camera->Position();
            to.y = from.y;
            // Aims 5 m beyond the camera, so that the car really passes it before the next leg
            // begins from there.
            to += Normalized(to - from) * 5.0f;
            Glide(from, to, kmh * Kmh);
            from = to;
        }
        game.Advance(0.5);
    }
    int LitStars() const {
        int lit = 0;
        // A comparison gives 0 or 1, so the sum is the number of stars in the lit colour.
        for (const Ref<ui::Image>& star : Hud().resultStars) lit += star->color == Hud().starOn;
        return lit;
    }
    bool ShowsHowTo() { return Shows("How to play"); }
    /// The screen-edge markers that are on, as (kind, target) in slot order.
    static std::vector<std::pair<int, Vec3>> Markers() {
        std::vector<std::pair<int, Vec3>> on;
        for (const FreeRoamNavigation::Marker& marker : FreeRoam().navigation->markers)
            if (marker.active) on.emplace_back(marker.kind, marker.target);
        return on;
    }
    /// Whether the throttle moves the car: what a player finds out of a car that has control.
    bool Drivable() {
        // This really drives the car for a second, so it changes the position; compare places
        // before calling it.
        const Vec3 before = Car()->Owner().Position();
        game.HoldFor(Key::W, 1.0);
        return Distance(Car()->Owner().Position(), before) > 1.0f;
    }
};

TEST_F(FreeRoamChallenges, EachBeaconIsAShaftOfLightThatFadesAsItRises) {
    for (const Ref<FreeRoamChallenge>& challenge : FreeRoam().challenges) {
        // Inactive parts are included, so the shape can be checked even where a beacon is not
        // being shown.
        const std::vector<MeshRenderer*> parts =
            challenge->beacon->GetAllInChildren<MeshRenderer>(Inactive::Include);
        // A part over 2 m tall is taken as the shaft, which leaves flat parts near the ground out.
        // The assertion below must come before the iterator is dereferenced.
        const auto tall = std::ranges::find_if(parts, [](const MeshRenderer* part) {
            return part->mesh->LocalBounds().Size().y > 2.0f;
        });
        ASSERT_NE(tall, parts.end()) << challenge->id;
        const MeshRenderer& shaft = **tall;
        // Seen from a street away, and light that adds to the scene rather than a tinted volume.
        EXPECT_GE(shaft.mesh->LocalBounds().Max().y, 12.0f) << challenge->id;
        EXPECT_EQ(shaft.materials.front()->Queue(), RenderQueue::Transparent) << challenge->id;
        // Sideways normals mean there are walls but no caps. Alpha has to be above 50 at the foot
        // and 0 at the top edge; vertices in between are not tested for it.
        for (const Vertex& vertex : shaft.mesh->Vertices()) {
            EXPECT_LT(std::abs(vertex.normal.y), 0.01f) << challenge->id << ": a lid or a floor";
            const float top = shaft.mesh->LocalBounds().Max().y;
            if (vertex.position.y <= 0.01f) {
                EXPECT_GT(vertex.color.a, 50) << challenge->id;
            }
            if (vertex.position.y >= top - 0.01f) {
                EXPECT_EQ(vertex.color.a, 0) << challenge->id;
            }
        }
    }
}

TEST_F(FreeRoamChallenges, EachChallengeStartsOnTheGroundAndRunsAlongItsStreets) {
    struct Case {
        const char* id;
        int checkpoints;
        float shortest, longest;  ///< metres from the start through every checkpoint
    } cases[] = {
        {"radar_boulevard", 4, 600, 700}, {"radar_west", 4, 600, 700},
        {"trial_forest", 12, 950, 1300},  {"trial_city", 12, 1000, 1300},
        {"destruction_site", 0, 0, 0},
    };
    // With equal sizes and each id looked up below, a challenge added to the city fails here until
    // it gets a row of its own.
    ASSERT_EQ(FreeRoam().challenges.size(), std::size(cases));
    Career::CareerVehiclePlacement placement = Career::MakePlacement(&Car()->Owner());
    for (const Case& c : cases) {
        const FreeRoamChallenge& challenge = Challenge(c.id);
        const Pose start = challenge.start->WorldPose();
        Pose pose;
        // Asks the placement code for a pose at the start, so a start without ground to stand a
        // car on fails.
        ASSERT_TRUE(placement.TryGetPose(&start, pose, DefaultRaycastLayers)) << c.id;
        EXPECT_EQ(challenge.CheckpointCount(), c.checkpoints) << c.id;
        float length = 0.0f;
        Vec3 from = start.position;
        for (const Ref<Object>& checkpoint : challenge.checkpoints) {
            const Vec3 at = checkpoint->Position();
            // Lengths are taken in plan, from x and z only, so slopes and the height of the gates
            // do not lengthen the route.
            length += Distance(Vec2{from.x, from.z}, Vec2{at.x, at.z});
            from = at;
            // Every gate stands over the road, well within the reach of a car driving through.
            const auto ground = Physics::Raycast(at + Axis::Up * 3.0f, -Axis::Up, 10.0f,
                                                 {.triggers = Triggers::Ignore});
            ASSERT_TRUE(ground) << c.id;
            // A gate is expected about 0.5 m above the road with 2 m of play: over ground at 10 it
            // may stand between 8.5 and 12.5.
            EXPECT_LT(std::abs(ground->point.y + 0.5f - at.y), 2.0f) << c.id;
        }
        // The destruction site has no route, so its zero bounds are not used; its targets are
        // counted at the end instead.
        if (c.checkpoints > 0) {
            EXPECT_GE(length, c.shortest) << c.id;
            EXPECT_LE(length, c.longest) << c.id;
        }
    }
    EXPECT_EQ(Challenge("destruction_site").targets.size(), 12u);
}

TEST_F(FreeRoamChallenges, ATimeTrialThroughEveryGateScoresItsTime) {
    const FreeRoamChallenge& trial = Challenge("trial_city");
    StopAtStart(trial);
    Start();
    const std::int64_t coins = Coins();
    DriveCameras(trial, 80.0f);
    EXPECT_EQ(FreeRoam().Attempt(), nullptr);
    EXPECT_TRUE(Shows("Challenge complete"));
    // The stars are counted after a wait, as the result needs time to light them. Three new stars
    // at 1500 each make the 4500 coins.
    game.Advance(3.0);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(Coins(), coins + 4500);
}

TEST_F(FreeRoamChallenges, AnOpenPromptTurnsToTheNewLanguage) {
    StopAtStart(Challenge("radar_boulevard"));
    TapSoon("GOT IT");
    ASSERT_TRUE(Shows("SPEED TRAP"));
    // The language changes while the prompt is open and nothing reopens it, so the texts on show
    // must be replaced in place, units included.
    QRX::Localization::QrxUiLocalization::SetLanguage("Russian");
    game.Advance(0.3);
    EXPECT_TRUE(Shows("РАДАР"));
    EXPECT_TRUE(Shows("300 км/ч"));
    EXPECT_FALSE(Shows("SPEED TRAP"));
}

TEST_F(FreeRoamChallenges, ASpeedTrapRatesTheSumOfSpeedsPaysNewStarsAndKeepsTheBest) {
    const FreeRoamChallenge& trap = Challenge("radar_boulevard");
    ASSERT_EQ(trap.CheckpointCount(), 4);
    // The runs below are built on these limits: four cameras at 110 km/h add up to 440 and earn
    // two stars, at 135 km/h to 540 and earn three.
    ASSERT_EQ(trap.starThresholds, (std::vector<int>{300, 420, 520}));
    StopAtStart(trap);
    EXPECT_TRUE(Shows("SPEED TRAP"));
    EXPECT_TRUE(Shows("Not completed yet"));
    EXPECT_TRUE(ShowsHowTo());
    EXPECT_TRUE(FreeRoamDirector::Busy());
    // An open panel leaves the view to itself.
    EXPECT_TRUE(Markers().empty());

    TapSoon("GOT IT");
    EXPECT_FALSE(ShowsHowTo());
    TapSoon("START");
    EXPECT_TRUE(Shows("3"));
    // Each number stays for one second, so these waits land on 2, 1 and GO! in turn.
    game.Advance(1.0);
    EXPECT_TRUE(Shows("2"));
    game.Advance(1.0);
    EXPECT_TRUE(Shows("1"));
    game.Advance(1.0);
    EXPECT_TRUE(Shows("GO!"));
    // One marker leads to the next camera.
    EXPECT_EQ(Markers(), (std::vector<std::pair<int, Vec3>>{{0, trap.checkpoints[0]->Position()}}));

    std::int64_t coins = Coins();
    std::int64_t xp = PlayerProgression::Xp();
    DriveCameras(trap, 110.0f);
    EXPECT_TRUE(Shows("Challenge complete"));
    EXPECT_TRUE(Shows("Total 440 km/h"));
    // Here too the lit stars are read only after the result has had time to show them.
    game.Advance(2.5);
    EXPECT_EQ(LitStars(), 2);
    // Two stars that are new to the player pay 1500 each.
    EXPECT_EQ(Coins(), coins + 3000);
    EXPECT_GE(PlayerProgression::Xp(), xp + 50);
    EXPECT_EQ(Hud().resultReward->Text(), FreeRoamHud::RewardText(3000, 50, true, true));

    coins = Coins();
    xp = PlayerProgression::Xp();
    // A retry goes straight to the count without the prompt, so only the 3.2 s are needed.
    TapSoon("RETRY");
    game.Advance(3.2);
    DriveCameras(trap, 135.0f);
    EXPECT_TRUE(Shows("New record!"));
    EXPECT_TRUE(Shows("Total 540 km/h"));
    game.Advance(2.5);
    EXPECT_EQ(LitStars(), 3);
    // Three stars are lit, but two were paid for in the first run, so only the third brings coins.
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_GE(PlayerProgression::Xp(), xp + 60);
    EXPECT_EQ(Hud().resultReward->Text(), FreeRoamHud::RewardText(1500, 60, true, true));
    // The result alone keeps the career away until it is closed.
    EXPECT_TRUE(FreeRoamDirector::Busy());
    TapSoon("CLOSE");
    EXPECT_FALSE(FreeRoamDirector::Busy());

    // A restart shows what was saved: the best total must come back, and the rules already put
    // away must stay hidden. The challenge is looked up again because the old reference belongs to
    // the scene before the restart.
    game.Restart();
    game.Advance(1.5);
    SitIn();
    StopAtStart(Challenge("radar_boulevard"));
    EXPECT_TRUE(Shows("Best: 540 km/h"));
    EXPECT_FALSE(ShowsHowTo());
}

TEST_F(FreeRoamChallenges, ASpeedTrapWithFewerThanThreeThresholdsPaysNoStars) {
    FreeRoamChallenge& trap = Challenge("radar_boulevard");
    // Set before the prompt opens. The 540 km/h of the run beats both remaining limits, so getting
    // no star can only come from the missing third one.
    trap.starThresholds = {300, 420};
    StopAtStart(trap);
    Start();
    const std::int64_t coins = Coins();
    DriveCameras(trap, 135.0f);
    EXPECT_TRUE(Shows("Not enough for a star"));
    EXPECT_TRUE(Shows("Total 540 km/h"));
    game.Advance(2.5);
    EXPECT_EQ(LitStars(), 0);
    EXPECT_EQ(Coins(), coins);
    // A run of no stars is no best either.
    TapSoon("CLOSE");
    // The car has to leave the beacon before its prompt will open again, so it stops 40 m away
    // first.
    StopAt(trap.start->Position() + trap.start->Forward() * 40.0f);
    StopAtStart(trap);
    EXPECT_TRUE(Shows("Not completed yet"));
}

TEST_F(FreeRoamChallenges, AClosedPromptStaysClosedUntilTheCarHasLeftTheBeacon) {
    const FreeRoamChallenge& trial = Challenge("trial_city");
    StopAtStart(trial);
    EXPECT_TRUE(Shows("TIME TRIAL"));
    TapSoon("GOT IT");
    game.Tap("Challenge Prompt/Close");
    // Two seconds on the same spot: a prompt that opened merely because the car stands there would
    // be back by now.
    game.Advance(2.0);
    EXPECT_FALSE(Hud().PromptVisible());

    // Driving off and back shows it again.
    const Object& start = *trial.start;
    // 30 m is far enough to count as having left. The prompt must not open out there, only on the
    // return to the start.
    Car()->Rigid().Teleport(
        {start.Position() + start.Forward() * 30.0f + Axis::Up * 0.6f, start.Rotation()});
    game.Advance(0.5);
    EXPECT_FALSE(Hud().PromptVisible());
    StopAtStart(trial);
    EXPECT_TRUE(Hud().PromptVisible());
    // The help button brings the rules back at any time.
    game.Tap("Challenge Prompt/Help");
    game.Advance(0.3);
    EXPECT_TRUE(ShowsHowTo());
}

TEST_F(FreeRoamChallenges, CancellingInTheCountGivesTheCarBack) {
    StopAtStart(Challenge("radar_west"));
    if (Hud().HowToVisible()) TapSoon("GOT IT");
    TapSoon("START");
    // The attempt exists from the tap on START, before the count is over, so there is something to
    // cancel.
    ASSERT_TRUE(FreeRoam().Attempt());
    game.Tap("Challenge Run/Cancel");
    game.Advance(0.3);
    EXPECT_TRUE(Shows("Challenge cancelled"));
    TapSoon("CLOSE");
    // The result is closed first, and only then is the throttle tried, to show that the count's
    // hold on the car has ended.
    EXPECT_TRUE(Drivable());
}

TEST_F(FreeRoamChallenges, GettingOutMidRunFailsItAndTheEmptyCarTakesNoInput) {
    const FreeRoamChallenge& trap = Challenge("radar_west");
    StopAtStart(trap);
    Start();
    // The run must be past its count here, as the test is about leaving the car while the run is
    // on.
    ASSERT_EQ(FreeRoam().Attempt()->State(), ChallengeState::Running);
    const Vec3 beside = Car()->Owner().Position() + Car()->Owner().Right() * 4.0f;
    // Puts the player on foot 4 m to the right of the car, which takes the driver out without
    // moving the car.
    VehicleAccessController::Instance()->StartOnFoot(beside, Quat());
    game.Advance(1.0);
    EXPECT_TRUE(Shows("You left the car"));
    TapSoon("CLOSE");
    // The walker takes the keys; the empty car stays where it stopped.
    const Vec3 parked = Car()->Owner().Position();
    game.HoldFor(Key::W, 1.0);
    // W is held for the walker. A car that still listened to the keys would move much further than
    // 0.3 m in a second.
    EXPECT_LT(Distance(Car()->Owner().Position(), parked), 0.3f);
    // Back at the wheel, it drives again.
    SitIn();
    EXPECT_TRUE(Drivable());
}

TEST_F(FreeRoamChallenges, ACarMovedFarBetweenTwoSamplesFailsTheRun) {
    StopAtStart(Challenge("radar_boulevard"));
    Start();
    const Vec3 at = Car()->Owner().Position();
    // Even at 135 km/h a car covers 37.5 m in a whole second, so a jump of 60 m at once cannot be
    // driving.
    Car()->Rigid().Teleport({at + Car()->Owner().Forward() * 60.0f, Car()->Owner().Rotation()});
    game.Advance(0.5);
    EXPECT_TRUE(Shows("The car was changed or reset"));
}

TEST_F(FreeRoamChallenges, WithoutACountTheCarIsFreeAtOnce) {
    // Set before the tap on START. The test taps the buttons itself because Start() would wait 3.2
    // s and hide whether the run begins at once.
    FreeRoam().countdownSeconds = 0;
    StopAtStart(Challenge("radar_boulevard"));
    if (Hud().HowToVisible()) TapSoon("GOT IT");
    TapSoon("START");
    ASSERT_TRUE(FreeRoam().Attempt());
    EXPECT_EQ(FreeRoam().Attempt()->State(), ChallengeState::Running);
    EXPECT_TRUE(Drivable());
}

TEST_F(FreeRoamChallenges, AChallengeWithoutCheckpointsDoesNotStartAndLeavesTheCarAlone) {
    FreeRoamChallenge& trial = Challenge("trial_forest");
    // The gates are copied before the list is emptied, and the copy goes back at the end to make
    // the challenge whole again.
    const auto gates = trial.checkpoints;
    trial.checkpoints.clear();
    StopAtStart(trial);
    if (Hud().HowToVisible()) TapSoon("GOT IT");
    // The place is noted before the tap, so the check below also catches a car that was moved to
    // the start although no run began.
    const Vec3 before = Car()->Owner().Position();
    TapSoon("START");
    // The refusal is reported as an error that names the challenge, and the test expects that
    // message.
    support::ExpectError("trial_forest cannot start");
    EXPECT_EQ(FreeRoam().Attempt(), nullptr);
    EXPECT_LT(Distance(Car()->Owner().Position(), before), 0.5f);
    EXPECT_TRUE(Drivable());
    trial.checkpoints = gates;
}

TEST_F(FreeRoamChallenges, ADestructionRunCountsEachTargetOnceAndEndsWithTheSmashesAtTimeOut) {
    FreeRoamChallenge& site = Challenge("destruction_site");
    ASSERT_EQ(site.targets.size(), 12u);
    StopAtStart(site);
    EXPECT_TRUE(Shows("DESTRUCTION"));
    Start();
    const std::int64_t xp = PlayerProgression::Xp();
    // Knocks are dealt directly, at 20 along the car's forward direction, so the count does not
    // depend on steering into the targets.
    const Vec3 hit = Car()->Owner().Forward() * 20.0f;
    for (int i = 0; i < 5; ++i) site.targets[i]->Knock(hit);
    // A target put back during the run counts no more when it falls again.
    site.targets[0]->Restore();
    // The sixth knock falls on a target that has already counted once in this run.
    site.targets[0]->Knock(hit);
    game.Advance(0.5);
    EXPECT_TRUE(Shows("Smashed 5/12"));
    EXPECT_EQ(FreeRoam().Attempt()->Smashed(), 5);
    // Experience follows the knocks and not the count: six falls pay six times, while the run
    // keeps five smashed targets.
    EXPECT_EQ(PlayerProgression::Xp(), xp + 6 * FreeRoamDirector::PropXp);

    // Waiting the full limit is sure to pass the end, as part of the time is already gone. Running
    // out of time completes this kind of run with what was smashed, rather than failing it.
    game.Advance(site.timeLimit);
    EXPECT_TRUE(Shows("Challenge complete"));
    EXPECT_TRUE(Shows("Smashed 5/12"));
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
