#include "engine/physics/character_capsule.h"

#include "engine/physics/internal/simulation.h"
#include "engine/scene/time.h"

namespace engine {

using namespace physics;

namespace {

const Vector Up(0, 1, 0);
/// Left between the skin and whatever stops it, so that the next sweep starts clear.
constexpr Real Clearance = 1e-3;
constexpr int MostSlides = 4;

Vector Level(const Vector& v) {
    return {v.x(), 0, v.z()};
}

/// A character's capsule, skin included, on its way through one move.
class Walk {
public:
    Walk(const CharacterCapsule& character, const Shape& shape)
        : shape(shape),
          capsule(*shape.geometry.AsConvex()),
          flattest(std::cos(character.slopeLimit * DegToRad) - 1e-4) {
        capsule.radius += std::max(character.skinWidth, 0.0f);
    }

    Vector Position() const { return capsule.Center(); }
    void StandAt(const Vector& position) { capsule.pose.setOrigin(position); }

    /// Steps out of whatever has moved into it.
    void Untangle() {
        for (int round = 0; round < MostSlides; ++round) {
            std::optional<Gap> deepest;
            shape.simulation->Tree().ForEachIn(capsule.Bounds(), [&](const Shape& other) {
                if (Blocks(other)) KeepNearer(deepest, other.geometry.Overlap(capsule));
            });
            if (!deepest) return;
            StandAt(Position() + deepest->normal * (Clearance - deepest->distance));
        }
    }

    /// Goes straight, and returns what stopped it.
    std::optional<Impact> Advance(const Vector& motion) {
        const Real length = motion.length();
        if (length < 1e-7) return std::nullopt;
        const Travel travel{motion / length, length};
        std::optional<Impact> nearest;
        shape.simulation->Tree().ForEachAlong(capsule.Bounds(), travel, [&](const Shape& other) {
            if (Blocks(other))
                KeepNearer(nearest, other.geometry.Sweep(capsule, travel, Overlapped::Blocks));
        });
        StandAt(Position() +
                (nearest ? travel.direction * nearest->distance + nearest->normal * Clearance
                         : motion));
        return nearest;
    }

    /// Goes level, up walkable slopes and along walls. Returns whether it met a wall.
    bool Stride(Vector motion) {
        const Vector wanted = motion;
        bool walled = false;
        for (int slide = 0; slide < MostSlides && motion.dot(wanted) > 0; ++slide) {
            const Vector goal = Position() + motion;
            const std::optional<Impact> impact = Advance(motion);
            if (!impact) break;
            Vector normal = impact->normal;
            if (normal.y() < flattest) {
                walled = true;
                normal = Level(normal).safeNormalize();
            }
            motion = goal - Position();
            motion -= normal * std::min(motion.dot(normal), 0.0);
        }
        return walled;
    }

    /// Steps up by `height`, strides, and comes down again. Returns whether it met a wall, or
    /// nothing, having stayed put, if it would end up on something too steep or too high.
    std::optional<bool> StrideOver(const Vector& motion, Real height) {
        const Vector start = Position();
        const Real sole = capsule.Bounds().min.y();
        Advance(Up * height);
        const Real risen = Position().y() - start.y();
        const bool walled = Stride(motion);
        const std::optional<Impact> floor = Advance(-Up * risen);
        if (!floor) return walled;
        if (Bears(*floor) && floor->point.y() - sole <= height + 2 * Clearance) return walled;
        StandAt(start);
        return std::nullopt;
    }

    /// Sinks, sliding off what is too steep. Returns whether it came to stand.
    bool Descend(Real depth) {
        Vector motion = -Up * depth;
        for (int slide = 0; slide < MostSlides; ++slide) {
            const Vector goal = Position() + motion;
            const std::optional<Impact> impact = Advance(motion);
            if (!impact) return false;
            if (Bears(*impact)) return true;
            motion = goal - Position();
            motion -= impact->normal * motion.dot(impact->normal);
        }
        return true;  // wedged between steep faces
    }

private:
    bool Blocks(const Shape& other) const { return shape.simulation->Rules().Blocks(shape, other); }

    /// The round foot meets the edge of a flat step at a steep angle; the step itself is what
    /// counts.
    bool Bears(const Impact& impact) const {
        if (impact.normal.y() >= flattest) return true;
        const Vector above = impact.point - Level(impact.normal) * 0.01 + Up * 0.05;
        const Travel probe{-Up, 0.07};
        std::optional<Impact> top;
        shape.simulation->Tree().ForEachAlong({above, above}, probe, [&](const Shape& other) {
            if (Blocks(other)) KeepNearer(top, other.geometry.CastRay(above, probe));
        });
        return top && top->normal.y() >= flattest;
    }

    const Shape& shape;
    Convex capsule;
    Real flattest;  ///< the least height of a walkable normal
};

}  // namespace

CharacterContacts CharacterCapsule::Move(Vec3 motion) {
    const Shape& shape = Shape::Of(*this);
    if (!shape.simulation || !AcceptFinite(IsFinite(motion), *this, "motion")) return {};
    if (shape.CurrentGeometry().Empty()) return {};

    Walk walk(*this, shape);
    const Vector start = walk.Position();
    walk.Untangle();
    const Vector free = walk.Position();

    CharacterContacts contacts;
    if (motion.y > 0.0f) contacts.above = walk.Advance(Up * motion.y).has_value();
    if (const Vector level = ToVector(Flat(motion)); !level.isZero()) {
        const float step = stepOffset * std::abs(Owner().WorldScale().y);
        const bool mayStep = grounded && motion.y <= 0.0f && step > 0.0f;
        const std::optional<bool> walled = mayStep ? walk.StrideOver(level, step) : std::nullopt;
        contacts.sides = walled ? *walled : walk.Stride(level);
    }
    if (motion.y <= 0.0f) contacts.below = walk.Descend(std::max<Real>(-motion.y, 3 * Clearance));

    grounded = contacts.below;
    velocity = Time::Delta() > 0.0f ? ToVec3(walk.Position() - free) / Time::Delta() : Vec3(0.0f);
    Owner().SetPosition(Owner().Position() + ToVec3(walk.Position() - start));
    return contacts;
}

Geometry CharacterCapsule::Describe(Vec3 scale) const {
    return Geometry::Capsule(radius, height, center, static_cast<int>(CapsuleAxis::Y), scale);
}

}  // namespace engine
