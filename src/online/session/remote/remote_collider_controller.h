#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "online/relay/multiplayer_config.h"
#include "wire/remote/collision_gate.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace QRX::Multiplayer {

/// Keeps every car of an online room on a ghost layer, where cars pass through each other but
/// still touch the world, and lets it turn solid only once it has stood clear of every other car
/// for a while. Remote cars and the scene's own cars each carry one.
class QrxRemoteColliderController final : public engine::Component {
public:
    using ConfigPtr = std::shared_ptr<const QrxMultiplayerConfig>;

    /// Makes this car a participant. With no colliders given it governs every one below it.
    void Initialize(engine::RigidBody* targetRigidbody, ConfigPtr multiplayerConfig, bool remote,
                    std::span<engine::Collider* const> cachedColliders = {});
    /// Switches a remote car's collisions on or off as a whole.
    void SetSimulationEnabled(bool enabled);
    void ForceGhost();
    /// Ends participation and gives colliders and objects back their own flags and layers.
    void RestoreAndDisable();
    /// Around the enabled solid colliders; false when there is none.
    bool TryGetWorldBounds(engine::Bounds& bounds) const;

    /// The gate pass over every participant, with the real time since start-up.
    static void TickAll(double nowSeconds);
    /// Removes every local participant.
    static void RestoreNonRemoteParticipants();
    static int LastBoundsCalculationCount();

    VehicleCollisionState State() const;
    bool IsSolid() const { return State() == VehicleCollisionState::Solid; }
    bool IsRemote() const { return isRemote; }
    bool IsInitialized() const { return initialized; }
    bool SimulationEnabled() const { return simulationEnabled; }
    bool LayersValid() const { return layersValid; }
    engine::RigidBody* Body() const { return body.Get(); }
    bool IsClear() const { return gate && gate->IsClear(); }
    float ClearanceProgress01() const { return gate ? gate->ClearanceProgress01() : 0.0f; }
    QrxRemoteColliderController* ClearanceBlocker() const { return blocker.Get(); }

    /// After each state is applied.
    engine::Signal<VehicleCollisionState> StateChanged;

private:
    struct RecordedLayer {
        engine::Ref<engine::Object> object;
        int layer = 0;
    };

    void OnDestroy() override;

    void RestoreLayers();
    void RecordColliders(std::span<engine::Collider* const> cachedColliders);
    void PutRecordedObjectsOn(int layer);
    void RestoreColliderFlags();
    void ApplyState(VehicleCollisionState state);
    void ApplyToBody(VehicleCollisionState state);
    bool Overlaps(const QrxRemoteColliderController& other) const;
    void TickGate(bool clear, QrxRemoteColliderController* by, double nowSeconds);
    void Leave();
    bool TakesPartInBounds() const;

    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<bool> originalColliderEnabled;
    std::vector<RecordedLayer> layerObjects;
    engine::Ref<engine::RigidBody> body;
    std::unique_ptr<CollisionGateStateMachine> gate;
    ConfigPtr config;
    int ghostLayer = -1;
    int solidLayer = -1;
    bool isRemote = false;
    bool initialized = false;
    bool layersValid = false;
    bool simulationEnabled = true;
    bool vehicleCollisionsEnabled = true;
    engine::Ref<QrxRemoteColliderController> blocker;
};

/// Names the two layers of online cars and sets what they meet: a ghost meets no car, a solid car
/// meets solid cars, and both meet the world.
void ConfigureRemoteVehicleLayers(int ghostLayer, int solidLayer,
                                  const QrxMultiplayerConfig& config = {});

}  // namespace QRX::Multiplayer
