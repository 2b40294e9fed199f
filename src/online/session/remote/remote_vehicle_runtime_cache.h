#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class Collider;
class Renderer;
class WheelCollider;
}  // namespace engine

namespace Tarmavion {
class Traxvel_Light;
class Traxvel_WheelCollider;
}  // namespace Tarmavion

namespace QRX::Multiplayer {

/// What a car used by remote players keeps through the pool: its components gathered once, its
/// own body and wheel settings to put back, and the seated driver to hide while the player walks.
class QrxRemoteVehicleRuntimeCache final : public engine::Component {
public:
    /// Gathers the component lists, once.
    void EnsureInitialized();
    void SetSeatedDriverOnFoot(bool onFoot);

    /// Captures the car's own settings the first time, and puts them back.
    void ConfigureRemotePhysics(engine::RigidBody* body);
    void CapturePhysicsDefaults(engine::RigidBody* body);
    void RestorePhysicsDefaults();
    /// Gathers the wheels, lamps and renderers again, for a new look of the car.
    void RefreshVisualBindings(std::string_view profileKey);

    bool IsInitialized() const { return initialized; }
    bool PhysicsDefaultsCaptured() const { return physicsDefaultsCaptured; }
    bool SeatedDriverOnFoot() const { return seatedDriverOnFoot; }
    // Those of the lists that still exist.
    std::vector<engine::Component*> Behaviours() const { return Live(behaviours); }
    std::vector<Tarmavion::Traxvel_WheelCollider*> Wheels() const { return Live(wheels); }
    std::vector<Tarmavion::Traxvel_Light*> Lights() const { return Live(lights); }
    std::vector<engine::AudioSource*> AudioSources() const { return Live(audioSources); }
    std::vector<engine::Renderer*> Renderers() const { return Live(renderers); }
    std::vector<engine::Collider*> Colliders() const { return Live(colliders); }
    std::vector<engine::Renderer*> SeatedDriverRenderers() const { return Live(seated); }

private:
    struct BodyDefaults {
        float mass = 1.0f;
        bool useGravity = true;
        bool kinematic = false;
        bool detectCollisions = true;
        bool interpolated = false;
        bool continuous = false;
        engine::BodyConstraints constraints;
        engine::Vec3 centerOfMass{0.0f};
        engine::Vec3 velocity{0.0f};
        engine::Vec3 angularVelocity{0.0f};
    };
    struct WheelDefaults {
        bool enabled = true;
        float motorTorque = 0, brakeTorque = 0, steerAngle = 0;
    };

    void CollectSeatedDriver();
    void CollectVisuals();

    template <class T>
    static std::vector<T*> Live(const std::vector<engine::Ref<T>>& list) {
        std::vector<T*> live;
        live.reserve(list.size());
        for (const engine::Ref<T>& entry : list) {
            if (T* component = entry.Get()) live.push_back(component);
        }
        return live;
    }

    bool initialized = false;
    std::vector<engine::Ref<engine::Component>> behaviours;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::vector<engine::Ref<engine::Collider>> colliders;
    std::vector<engine::Ref<Tarmavion::Traxvel_WheelCollider>> wheels;
    std::vector<engine::Ref<Tarmavion::Traxvel_Light>> lights;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    std::string visualProfileKey;
    std::vector<engine::Ref<engine::Renderer>> seated;
    std::vector<bool> seatedDriverWasForcedOff;
    bool seatedDriverOnFoot = false;

    bool physicsDefaultsCaptured = false;
    engine::Ref<engine::RigidBody> physicsBody;
    BodyDefaults bodyDefaults;
    std::vector<engine::Ref<engine::WheelCollider>> physicsWheels;
    std::vector<WheelDefaults> wheelDefaults;
};

}  // namespace QRX::Multiplayer
