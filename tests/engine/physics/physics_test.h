/*
 * Gives the physics tests a shared fixture, a vector matcher and a component that records contact
 * events. PhysicsTest ties the frame length to the step length and builds simple bodies in layers:
 * Crate uses Block, and Block uses At. The helpers are static and return references to what they
 * add to the world.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "support/test_car.h"
#include "support/world_test.h"

namespace engine {

// Compares by distance rather than per component. A NaN in the value makes the comparison false,
// so it fails the match.
MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << fmt::format("which is ({}, {}, {})", arg.x, arg.y, arg.z);
    return Distance(arg, Vec3(expected)) <= tolerance;
}

/// Counts the contact events of its object, and keeps the first collision.
class Witness final : public Component {
public:
    // Collision and trigger events share these counters, so a test that needs to tell them apart
    // must look at first.
    int begins = 0, stays = 0, ends = 0;
    Collision first;
    // Copied point by point, so tests can read the points after the callback has returned.
    std::vector<ContactPoint> firstPoints;
    std::function<void()> onBegin = [] {};

private:
    void OnCollisionEnter(const Collision& collision) override {
        // The count is raised before onBegin runs, so a handler already sees 1 at the first touch.
        // If a trigger event came first, no collision is recorded.
        if (begins++ == 0) {
            first = collision;
            firstPoints.assign(collision.contacts.begin(), collision.contacts.end());
        }
        onBegin();
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++ends; }
    void OnTriggerEnter(Collider&) override {
        ++begins;
        onBegin();
    }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++ends; }
};

/// A world in which each frame is one physics step.
class PhysicsTest : public support::WorldTest {
protected:
    PhysicsTest() { UseStep(0.02f); }

    // Changes both values together; a test that sets frameSeconds alone gets frames that no longer
    // match steps.
    void UseStep(float seconds) {
        Time::SetStep(seconds);
        frameSeconds = seconds;
    }

    static Object& At(Vec3 position, Quat rotation = {}) {
        Object& object = Object::Create("Thing");
        object.SetWorldPose({position, rotation});
        return object;
    }
    static Collider& Block(Vec3 position, Vec3 size, Quat rotation = {}) {
        return At(position, rotation).Add<BoxCollider>(size);
    }
    static Collider& Ground(Quat rotation = {}) {
        // Built on the first call and shared by later grounds.
        static const CollisionMeshPtr mesh = support::GridMesh(800, 200);
        return At({}, rotation).Add<MeshCollider>(mesh);
    }
    static RigidBody& Crate(Vec3 position, float mass = 10, Vec3 size = Vec3(1)) {
        return Block(position, size).Owner().Add<RigidBody>(mass);
    }
};

}  // namespace engine
