#pragma once

#include <memory>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class RigidBody;

namespace physics {
struct Geometry;
struct Shape;
}  // namespace physics

/// Gives its object a shape to hit or, as a trigger, to enter. It is part of the nearest RigidBody
/// at or above its object, or scenery when there is none. Sizes are scaled with the object.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);

    /// None behaves like a default PhysicMaterial.
    const PhysicMaterialPtr& Material() const { return material; }
    void SetMaterial(PhysicMaterialPtr value) { material = std::move(value); }

    /// Layers this collider never meets, on top of those of its body and of the collision matrix.
    LayerMask ExcludedLayers() const { return excludedLayers; }
    void SetExcludedLayers(LayerMask layers);

    /// Null for scenery.
    RigidBody* AttachedBody() const;

    /// Of no size, at the object's position, while the collider is off.
    Bounds WorldBounds() const;
    /// Around the shape where its object stands, whether or not the collider is on.
    virtual Bounds ShapeBounds() const;
    /// The nearest point on or in the collider: `point` itself when that is inside.
    Vec3 ClosestPoint(Vec3 point) const;

    /// Such as "BoxCollider", for messages.
    virtual std::string_view KindName() const = 0;

protected:
    Collider();

    /// Stores one of the values that Describe reads, unless it is not finite.
    template <class T>
    void Resize(T& field, T value) {
        if (!AcceptSize(IsFinite(value))) return;
        field = value;
        Refresh();
    }
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnObjectChanged(ObjectChange change) override;

private:
    friend struct physics::Shape;

    /// The shape in the axes of an object that has the given world scale.
    virtual physics::Geometry Describe(Vec3 scale) const = 0;
    /// Whether it sets off triggers without belonging to a body.
    virtual bool MovesByItself() const { return false; }
    bool AcceptSize(bool finite) const;

    bool trigger = false;
    PhysicMaterialPtr material;
    LayerMask excludedLayers{};
    std::unique_ptr<physics::Shape> shape;
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1.0f), Vec3 center = {}) : size(size), center(center) {}

    Vec3 Size() const { return size; }
    void SetSize(Vec3 value) { Resize(size, value); }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Resize(center, value); }

    std::string_view KindName() const override { return "BoxCollider"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;

    Vec3 size;
    Vec3 center;
};

/// Stays round: the largest of the object's scales sizes it.
class SphereCollider final : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {})
        : radius(radius), center(center) {}

    float Radius() const { return radius; }
    void SetRadius(float value) { Resize(radius, value); }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Resize(center, value); }

    std::string_view KindName() const override { return "SphereCollider"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;

    float radius;
    Vec3 center;
};

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Vec3 center = {},
                             CapsuleAxis direction = CapsuleAxis::Y)
        : radius(radius), height(height), center(center), direction(direction) {}

    float Radius() const { return radius; }
    void SetRadius(float value) { Resize(radius, value); }
    /// From tip to tip.
    float Height() const { return height; }
    void SetHeight(float value) { Resize(height, value); }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Resize(center, value); }
    CapsuleAxis Direction() const { return direction; }
    void SetDirection(CapsuleAxis value);

    std::string_view KindName() const override { return "CapsuleCollider"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;

    float radius;
    float height;
    Vec3 center;
    CapsuleAxis direction;
};

/// A mesh's triangles or, when convex, the hull around them. Triangles are for scenery and
/// kinematic bodies: two sets of them never meet.
class MeshCollider final : public Collider {
public:
    explicit MeshCollider(CollisionMeshPtr mesh = nullptr, bool convex = false)
        : mesh(std::move(mesh)), convex(convex) {}

    const CollisionMeshPtr& Mesh() const { return mesh; }
    void SetMesh(CollisionMeshPtr value);
    bool IsConvex() const { return convex; }
    void SetConvex(bool value);

    std::string_view KindName() const override { return "MeshCollider"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;

    CollisionMeshPtr mesh;
    bool convex;
};

}  // namespace engine
