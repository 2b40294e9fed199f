#pragma once

#include <limits>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "modes/crush/crush_target.h"
#include "modes/training/parking_training_hud.h"

namespace Tarmavion {

class CrushAirRing;
class CrushBoostRamp;
class CrushBreakable;
class CrushRagdoll;

/// One destruction course: where the car starts, the line it must cross in time, and the
/// structures, mannequins, rings and ramps it is scored on. Its copy is set up at creation.
class CrushLevel final : public engine::Component, public ICrushObjectives {
public:
    static constexpr int OneStarPercent = 30;
    static constexpr int TwoStarPercent = 60;
    static constexpr int ThreeStarPercent = 90;

    engine::TemplatePtr vehicle;  ///< none drives the mode's training car
    engine::Ref<engine::Object> spawn;
    engine::Ref<engine::Object> finishLine;  ///< faces the way the line must be crossed
    float finishWidth = 10.0f;               ///< m, centred on the marker
    int timeLimit = 75;                      ///< s
    std::vector<engine::Ref<CrushBreakable>> structures;
    std::vector<engine::Ref<CrushRagdoll>> mannequins;
    std::vector<engine::Ref<CrushAirRing>> airRings;
    std::vector<engine::Ref<CrushBoostRamp>> boostRamps;

    const engine::TemplatePtr& Vehicle() const { return vehicle; }
    engine::Pose Spawn() const;
    int TimeLimit() const { return timeLimit; }
    int MannequinCount() const override { return static_cast<int>(mannequins.size()); }
    int RingCount() const override { return static_cast<int>(airRings.size()); }
    bool HasStunts() const { return !airRings.empty() || !boostRamps.empty(); }
    int RingsCleared() const override { return ringsCleared; }
    /// Physics time at which the car crossed the finish; endless until then.
    double FinishCrossedAt() const { return finishCrossedAt; }

    CrushTarget* FindTarget(const engine::Collider* collider) const;
    /// Releases the target that owns `other`; the released target's mass, else 0.
    float HandleImpact(engine::Collider& other, const engine::RigidBody& vehicle);
    /// Notes the first forward crossing of the finish by the car's centre of mass in this step.
    void TrackFinish(engine::Vec3 from, engine::Vec3 to, double now);
    /// Lets the ramps launch the car and the rings count it; true when a ramp launched it.
    bool TrackStunts(engine::RigidBody& vehicle, engine::Vec3 from, engine::Vec3 to);

    /// Destruction in whole percent, and how many mannequins are down.
    void Measure(int& destruction, int& mannequinsDown);
    int PerformanceRating(int destruction, int mannequinsDown) const;

private:
    void OnCreate() override;

    CrushTargetMap targets;
    std::int64_t totalDestructionWeight = 0;
    engine::Pose finishPlane;
    bool hasFinish = false;
    int ringsCleared = 0;
    double finishCrossedAt = std::numeric_limits<double>::infinity();
};

}  // namespace Tarmavion
