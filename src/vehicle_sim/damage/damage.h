#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {
struct RaycastHit;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_DetachablePart;
class Traxvel_Light;
class Traxvel_WheelCollider;

/// Turns a car's hard contacts into dents, bent wheels, loose panels and broken lamps, and undoes
/// them on request.
class Traxvel_Damage {
public:
    enum class DeformationMode {
        Accurate,  ///< meshes and wheels ease toward their targets
        Fast,      ///< they jump there
    };

    engine::Ref<Traxvel_CarControllerV3> carController;
    bool automaticInstallation = true;  ///< Initialize gathers the car's lamps, parts and wheels
    DeformationMode deformationMode = DeformationMode::Fast;
    engine::LayerMask damageFilter = engine::Layers::All;  ///< the layers that do harm
    float txMinimumCollisionImpulse = 0.5f;                ///< on the damage scale of 0..10
    /// Metres. The deepest dent, and the bend at which a wheel comes off; 0 is no limit.
    float maximumDamage = 0.5f;
    float txMinimumVertDistanceForDamagedMesh = 0.002f;  ///< metres; nearer counts as repaired

    bool meshDeformation = true;  ///< Initialize switches it off
    float damageRadius = 0.5f;    ///< metres
    float damageMultiplier = 1.0f;
    bool recalculateNormals = true;

    bool wheelDamage = true;
    float wheelDamageRadius = 0.5f;  ///< metres from the wheel's bounds
    float wheelDamageMultiplier = 1.0f;
    bool wheelDetachment = true;

    bool lightDamage = true;
    float lightDamageRadius = 0.5f;  ///< metres from the lamp
    float lightDamageMultiplier = 1.0f;

    bool partDamage = true;
    float partDamageRadius = 0.5f;  ///< metres from the part's bounds
    float partDamageMultiplier = 1.0f;

    std::vector<engine::Ref<engine::MeshRenderer>> meshFilters;
    std::vector<engine::Ref<Traxvel_DetachablePart>> detachableParts;
    std::vector<engine::Ref<Traxvel_Light>> lights;
    std::vector<engine::Ref<Traxvel_WheelCollider>> wheels;

    bool repairNow = false;  ///< set it to ask for a repair; it clears when that is done
    bool repaired = true;    ///< no crash damage is left

    /// Nothing is damaged or repaired before this.
    void Initialize(Traxvel_CarControllerV3& car);

    /// These replace a list, for a car that is set up by hand.
    void FetchMeshes(const std::vector<engine::MeshRenderer*>& all);
    void FetchLights(const std::vector<Traxvel_Light*>& all);
    void FetchParts(const std::vector<Traxvel_DetachablePart*>& all);
    void FetchWheels(const std::vector<Traxvel_WheelCollider*>& all);

    void ProcessOnCollision(const engine::Collision& collision);
    /// `impulse` is in N·s.
    void ProcessOnCollisionWithRay(const engine::RaycastHit& hit, float impulse);
    /// Leaves a loose copy of the wheel in the world.
    void ProcessDetachWheel(Traxvel_WheelCollider& wheel);

    /// Once a frame, in this order.
    void TickRepair();
    void TickDamage();

    /// The world position of the mesh's vertex that is nearest to a world point.
    static engine::Vec3 ProcessNearestVertex(const engine::MeshRenderer& filter,
                                             engine::Vec3 point);

private:
    /// A damaging contact.
    struct Blow {
        float impulse;           ///< 0..10
        engine::Vec3 point;      ///< in the world
        engine::Vec3 direction;  ///< inward, in the car's axes
    };
    /// Where something belongs, and where damage has sent it.
    struct Displaced {
        engine::Vec3 original;
        engine::Vec3 damaged;
    };

    void Strike(engine::Vec3 point, float impulse, const engine::Collider* other);
    void DamageMeshes(const Blow& blow);
    void DamageWheels(const Blow& blow);
    void DamageParts(const Blow& blow);
    void DamageLights(const Blow& blow);

    void SnapshotMeshes();
    void SnapshotWheels();
    /// Each takes one frame's move, and says whether everything is back in place.
    bool RepairMeshes();
    bool RepairWheels();
    /// False when the filter no longer has the mesh of the snapshot.
    bool MoveVertices(size_t index, engine::Vec3 Displaced::*goal);
    engine::Vec3 Approach(engine::Vec3 from, engine::Vec3 goal) const;
    bool IsHome(const Displaced& place) const;

    std::vector<std::vector<Displaced>> meshData;  ///< by mesh filter and vertex
    std::vector<Displaced> wheelData;              ///< local positions, by wheel
    bool txDeformingNow = false;
    float deformationDuration = 0.0f;  ///< seconds spent on the current deformation
};

}  // namespace Tarmavion
