#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// Which parts of a character were stopped by something during a move.
struct CharacterContacts {
    bool below = false;
    bool sides = false;
    bool above = false;
};

/// An upright capsule that walks: it slides along walls, climbs steps and is not pushed by forces.
/// Gravity is the caller's to add. Writing the object's position teleports it.
class CharacterCapsule final : public Collider {
public:
    float stepOffset = 0.3f;   ///< metres; the highest ledge it walks onto
    float slopeLimit = 45.0f;  ///< degrees; the steepest ground it walks up
    float skinWidth = 0.02f;   ///< metres it keeps clear of everything

    explicit CharacterCapsule(float radius = 0.3f, float height = 1.8f, Vec3 center = {0, 0.9f, 0})
        : radius(radius), height(height), center(center) {}

    float Radius() const { return radius; }
    void SetRadius(float value) { Resize(radius, value); }
    float Height() const { return height; }
    void SetHeight(float value) { Resize(height, value); }
    Vec3 Center() const { return center; }
    void SetCenter(Vec3 value) { Resize(center, value); }

    /// Moves the object by `motion`, as far as the world allows. Does nothing while disabled.
    CharacterContacts Move(Vec3 motion);
    /// Whether the last move ended on the ground.
    bool IsGrounded() const { return grounded; }
    /// What the last move achieved, over the frame's time; m/s.
    Vec3 Velocity() const { return velocity; }

    std::string_view KindName() const override { return "CharacterCapsule"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;
    bool MovesByItself() const override { return true; }

    float radius;
    float height;
    Vec3 center;
    bool grounded = false;
    Vec3 velocity;
};

}  // namespace engine
