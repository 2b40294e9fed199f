#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "modes/free_roam/rules/challenge_rules.h"

namespace Tarmavion::FreeRoam {

class FreeRoamSmashable;

/// A timed task placed in the city: its start and beacon, its cameras or gates, the props it
/// asks to smash, and what its stars require and pay.
class FreeRoamChallenge final : public engine::Component {
public:
    std::string id;  ///< save id of the best score and stars
    ChallengeKind kind = ChallengeKind::Radar;
    std::string titleKey;
    engine::Ref<engine::Object> start;  ///< the car's pose at the start, facing the route
    std::vector<engine::Ref<engine::Object>> checkpoints;        ///< in driving order
    std::vector<engine::Ref<engine::Object>> checkpointMarkers;  ///< one per checkpoint
    float checkpointRadius = 9.0f;                               ///< at least 3 m
    std::vector<engine::Ref<FreeRoamSmashable>> targets;
    /// One per target; the targets of a stack may share one.
    std::vector<engine::Ref<engine::Object>> targetMarkers;
    int timeLimit = 90;                        ///< seconds, at least 5
    std::vector<int> starThresholds{1, 2, 3};  ///< km/h sum, seconds or props for 1, 2, 3 stars
    int coinsPerStar = 1500;
    engine::Ref<engine::Object> beacon;
    float beaconRadius = 7.0f;  ///< at least 2 m

    int CheckpointCount() const { return static_cast<int>(checkpoints.size()); }
    int Threshold(int star) const { return ChallengeRules::Threshold(kind, starThresholds, star); }
    std::vector<int> ScoreThresholds() const {
        return ChallengeRules::ScoreThresholds(kind, starThresholds);
    }
    engine::Vec3 StartPosition() const;

    bool BeaconContains(engine::Vec3 position) const;
    bool Reached(int index, engine::Vec3 from, engine::Vec3 to) const;
    void SetBeaconVisible(bool visible);
    /// Shows the marker of checkpoint `next` (a trial also the one after), hiding the rest;
    /// -1 hides them all.
    void ShowNextCheckpoint(int next);
    void ResetTargets();
    bool IsTarget(const FreeRoamSmashable& smashable) const;
    void RefreshTargetMarkers(bool running);

private:
    void OnCreate() override;
};

}  // namespace Tarmavion::FreeRoam
