/*
 * Builds challenges in a bare scene and checks three things they manage: which checkpoint markers
 * are lit, how star thresholds are read, and how target markers follow the props. The markers
 * change only through the Show and Refresh calls, so the tests make one after a change and then
 * read which objects are active.
 */
#include "modes/free_roam/free_roam_challenge.h"

#include "engine/scene/object.h"
#include "modes/free_roam/free_roam_smashable.h"
#include "support/world_test.h"

namespace Tarmavion::FreeRoam {
namespace {

using namespace engine;

class FreeRoamChallengeTest : public support::WorldTest {
protected:
    FreeRoamChallenge& Make(ChallengeKind kind, std::vector<int> thresholds = {1, 2, 3}) {
        return Object::Create("Challenge").AddWith<FreeRoamChallenge>([&](FreeRoamChallenge& c) {
            c.kind = kind;
            c.starThresholds = std::move(thresholds);
            // The gates stand at z = 100, 200, 300 and 400, with one marker to a gate at the same
            // index.
            for (int i = 0; i < 4; ++i) {
                Object& gate = Object::Create("Gate");
                gate.SetPosition({0, 0, 100.0f * (i + 1)});
                c.checkpoints.emplace_back(gate);
                c.checkpointMarkers.emplace_back(Object::Create("Marker"));
            }
        });
    }
    static std::vector<bool> Shown(const FreeRoamChallenge& challenge) {
        std::vector<bool> shown;
        for (const Ref<Object>& marker : challenge.checkpointMarkers)
            shown.push_back(marker->ActiveSelf());
        return shown;
    }
};

TEST_F(FreeRoamChallengeTest, TrialGatesShowTheNextTwoAndRadarTheNextCamera) {
    FreeRoamChallenge& trial = Make(ChallengeKind::Trial);
    trial.ShowNextCheckpoint(1);
    EXPECT_EQ(Shown(trial), (std::vector<bool>{false, true, true, false}));
    // Past the last gate there is no second one to light, and -1 turns the markers off altogether.
    trial.ShowNextCheckpoint(3);
    EXPECT_EQ(Shown(trial), (std::vector<bool>{false, false, false, true}));
    trial.ShowNextCheckpoint(-1);
    EXPECT_EQ(Shown(trial), (std::vector<bool>{false, false, false, false}));

    FreeRoamChallenge& radar = Make(ChallengeKind::Radar);
    radar.ShowNextCheckpoint(0);
    EXPECT_EQ(Shown(radar), (std::vector<bool>{true, false, false, false}));
    // Gate 1 stands at z = 200, so going from 150 to 250 passes it. Going from 0 to 150 passes
    // only gate 0, and index 7 is outside the list of four and is never reached.
    EXPECT_TRUE(radar.Reached(1, {2, 0, 150}, {2, 0, 250}));
    EXPECT_FALSE(radar.Reached(1, {2, 0, 0}, {2, 0, 150}));
    EXPECT_FALSE(radar.Reached(7, {2, 0, 150}, {2, 0, 250}));
}

TEST_F(FreeRoamChallengeTest, AShortThresholdListRatesEveryRunNoStars) {
    // Made three long with zeros, one threshold would read as three requirements met.
    const FreeRoamChallenge& radar = Make(ChallengeKind::Radar, {300});
    EXPECT_EQ(radar.starThresholds, (std::vector<int>{300}));
    // The missing entries repeat the last one, while the stored list keeps its single value. Rated
    // looks at the stored list, as the filled one would seem complete.
    EXPECT_EQ(radar.ScoreThresholds(), (std::vector<int>{300, 300, 300}));
    EXPECT_FALSE(ChallengeRules::Rated(radar.starThresholds));
    const FreeRoamChallenge& trial = Make(ChallengeKind::Trial, {80, 65, 55, 40});
    // Only the first three thresholds are used, turned from seconds into milliseconds. In a trial
    // less is better, so 50000 beats 55000 and earns three stars.
    EXPECT_EQ(trial.ScoreThresholds(), (std::vector<int>{80000, 65000, 55000}));
    EXPECT_EQ(ChallengeRules::Stars(trial.kind, 50000, trial.ScoreThresholds()), 3);
}

TEST_F(FreeRoamChallengeTest, AStacksSharedMarkerFollowsItsFirstTarget) {
    FreeRoamChallenge& site = Make(ChallengeKind::Destruction);
    Object& stackMarker = Object::Create("Stack Marker");
    Object& lone = Object::Create("Lone Marker");
    for (int i = 0; i < 3; ++i) {
        site.targets.emplace_back(Object::Create("Prop").Add<FreeRoamSmashable>());
        // Targets 0 and 1 share a marker; target 2 has its own.
        site.targetMarkers.emplace_back(i < 2 ? stackMarker : lone);
    }
    site.RefreshTargetMarkers(true);
    EXPECT_TRUE(stackMarker.ActiveSelf());
    EXPECT_TRUE(lone.ActiveSelf());

    // Target 0 still stands, so the shared marker stays lit. Setting the marker from both targets
    // in turn would let the fallen one switch it off.
    site.targets[1]->Knock({10, 0, 0});
    site.RefreshTargetMarkers(true);
    EXPECT_TRUE(stackMarker.ActiveSelf());
    site.targets[0]->Knock({10, 0, 0});
    site.RefreshTargetMarkers(true);
    EXPECT_FALSE(stackMarker.ActiveSelf());
    EXPECT_TRUE(site.IsTarget(*site.targets[2]));

    site.ResetTargets();
    EXPECT_FALSE(site.targets[0]->IsSmashed());
    // False hides the markers even though the reset has stood the targets up again.
    site.RefreshTargetMarkers(false);
    EXPECT_FALSE(lone.ActiveSelf());
}

}  // namespace
}  // namespace Tarmavion::FreeRoam
