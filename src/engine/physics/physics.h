#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace engine {

class Collider;

/// Every layer but the one that casts ignore.
inline constexpr LayerMask DefaultRaycastLayers = ~Layers::Mask(Layers::IgnoreRaycast);

enum class Triggers { Include, Ignore };

/// Which colliders a query may find. It never finds one that is off.
struct QueryFilter {
    LayerMask layers = DefaultRaycastLayers;
    Triggers triggers = Triggers::Include;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;            ///< of the surface that was hit
    float distance = 0.0f;  ///< how far the ray or shape travelled
};

/// All points within `radius` of the line between two points.
struct Capsule {
    Vec3 from;
    Vec3 to;
    float radius = 0.0f;
};

/// The shortest move that frees one collider from another.
struct Penetration {
    Vec3 direction;
    float depth = 0.0f;
};

/// The collision matrix and the queries. Shapes are exact, with no margin, and a query sees what
/// was made or moved a moment ago. One that takes a buffer fills it with one entry for each
/// collider, and returns how many it wrote.
namespace Physics {

inline constexpr Vec3 Gravity{0.0f, -9.81f, 0.0f};

/// At first every layer meets every other.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool IsLayerCollisionIgnored(int layerA, int layerB);

// The nearest hit. A collider that the ray or shape starts in is passed over.

std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float distance = Infinity,
                                  QueryFilter filter = {});
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, QueryFilter filter = {});
std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float distance,
                                     QueryFilter filter = {});
std::optional<RaycastHit> CapsuleCast(const Capsule& capsule, Vec3 direction, float distance,
                                      QueryFilter filter = {});

// The nearest hits, in order. A collider that a sphere or capsule starts in is a hit at distance 0.

int RaycastAll(Vec3 origin, Vec3 direction, float distance, std::span<RaycastHit> hits,
               QueryFilter filter = {});
int SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                  std::span<RaycastHit> hits, QueryFilter filter = {});
int CapsuleCastAll(const Capsule& capsule, Vec3 direction, float distance,
                   std::span<RaycastHit> hits, QueryFilter filter = {});

int OverlapSphere(Vec3 center, float radius, std::span<Collider*> found,
                  QueryFilter filter = {Layers::All});
int OverlapCapsule(const Capsule& capsule, std::span<Collider*> found,
                   QueryFilter filter = {Layers::All});
int OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::span<Collider*> found,
               QueryFilter filter = {Layers::All});

/// How `a` gets out of `b` when their objects stand at the given poses; nothing when they are
/// apart. Either may be off. One of them must be convex.
std::optional<Penetration> ComputePenetration(const Collider& a, const Pose& poseA,
                                              const Collider& b, const Pose& poseB);

/// Appends the world corners, three for each triangle, of a collider's surface. Round shapes give
/// the box around them.
void AppendTriangles(const Collider& collider, std::vector<Vec3>& corners);

}  // namespace Physics

}  // namespace engine
