#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/layers.h"
#include "vehicle_sim/ai/driving_rules.h"
#include "vehicle_sim/ai/route.h"

namespace engine {
class NavigationAgent;
struct RaycastHit;
}  // namespace engine

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Drives the car it sits on around a route, or after a target.
class Traxvel_AICarController final : public engine::Component {
public:
    enum class NavigationMode { FollowWaypoints, ChaseTarget, FollowTarget };

    /// Raised when a driver is enabled, and when it is disabled.
    static inline engine::Signal<Traxvel_AICarController&> OnTraxvelAISpawned;
    static inline engine::Signal<Traxvel_AICarController&> OnTraxvelAIDestroyed;

    NavigationMode navigationMode = NavigationMode::FollowWaypoints;
    bool limitSpeed = false;      ///< off, `maximumSpeed` follows the car's top speed
    float maximumSpeed = 100.0f;  ///< km/h
    bool smoothedSteer = true;

    engine::Ref<Traxvel_AIWaypointsContainer> waypointsContainer;  ///< unset takes the scene's
    int currentWaypointIndex = 0;
    int lap = 0;
    bool stopAfterLap = false;
    int stopLap = 10;

    std::string targetTag = "Player";  ///< of the root objects to chase or follow
    int detectorRadius = 200;          ///< metres; for targets and brake zones
    int stopFollowDistance = 30;       ///< metres

    bool useRaycasts = true;
    float raycastLength = 3.0f;  ///< metres
    float raycastAngle = 30.0f;  ///< of the outer rays, degrees
    engine::Vec3 rayOrigin{0.0f, 0.1f, 2.0f};
    engine::LayerMask obstacleLayers = engine::Layers::All;

    engine::Ref<engine::Object> targetChase;       ///< the nearest target
    engine::Ref<Traxvel_AIBrakeZone> targetBrake;  ///< the nearest brake zone

    /// The car at or above this object, or null.
    Traxvel_CarControllerV3* CarController();
    bool IsReversing() const { return stuck.Reversing(); }
    /// Lets go of the pedals and pulls the handbrake, until the next step decides anew.
    void Stop() { controls = AiRules::Parked; }

private:
    /// Ahead of the car, which leaves reverse again if it sees a frame without throttle.
    int ExecutionOrder() const override { return -10; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnStep() override;

    bool IsDriving();

    // Senses
    void VerifyTargets();
    void VerifyBrakeZones();
    void ProcessFixedRaycasts();
    bool IsObstacle(const engine::RaycastHit& hit) const;
    float DistanceTo(const engine::Object& object) const;

    // Decisions
    void Navigation();
    /// The pedals for the goal; nothing when there is nowhere to go.
    std::optional<AiRules::Controls> HeadForWaypoint();
    std::optional<AiRules::Controls> HeadForTarget();
    bool MustBrakeForZone() const;
    void VerifyReset();
    void SupplyTraxvel();
    void SupplyPedals();

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::NavigationAgent> navigator;
    AiRules::Controls controls;
    AiRules::StuckWatch stuck;
    float raySignal = 0.0f;          ///< steering away from obstacles, -1..1
    float dodgeSide = 1.0f;          ///< the way round something squarely ahead, -1 or 1
    bool ignoreWaypointNow = false;  ///< the obstacle is too near to mind the path

    float prevUpdatedTargets = 0.0f;  ///< seconds since the last scan
    std::vector<engine::Collider*> txDetectorColliders = std::vector<engine::Collider*>(32);
    std::vector<engine::Ref<engine::Object>> targetsInZone;
    std::vector<engine::Ref<Traxvel_AIBrakeZone>> brakeZones;
};

}  // namespace Tarmavion
