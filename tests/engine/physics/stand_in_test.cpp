#include "physics_test.h"

namespace engine {
namespace {

constexpr int Rubble = 10;

/// A kinematic copy of a car's body shape on a layer of its own, carried each step to where the car
/// will be after it, so that it meets what the car itself passes through.
class StandIn final : public Component {
public:
    explicit StandIn(RigidBody& car) : car(car) {}

    RigidBody* body = nullptr;

private:
    void OnCreate() override {
        body = &Owner().Add<RigidBody>(1.0f);
        body->SetKinematic(true);
        body->SetUseGravity(false);
        body->SetExcludedLayers(~Layers::Mask(Rubble));
        Owner().SetLayer(Rubble);
        Owner().Add<BoxCollider>(Vec3(1.9f, 1.2f, 4.5f), Vec3(0, 0.8f, 0));
    }
    void OnStep() override {
        body->MovePosition(car.Position() + car.Velocity() * Time::Step());
        body->MoveRotation(car.Rotation());
    }

    RigidBody& car;
};

class StandIns : public PhysicsTest {
protected:
    /// A kinematic trigger on the rubble layer that the stand-in turns loose at its first touch.
    static RigidBody& Post(Vec3 position, int& released) {
        RigidBody& post = Crate(position, 40, {0.6f, 2, 0.6f});
        post.SetKinematic(true);
        post.Owner().SetLayer(Rubble);
        Collider& collider = *post.Owner().Get<Collider>();
        collider.SetTrigger(true);
        post.Owner().Add<Witness>().onBegin = [&post, &collider, &released] {
            if (!post.IsKinematic()) return;
            ++released;
            post.SetKinematic(false);
            collider.SetTrigger(false);
            post.SetContinuous(true);
            post.SetVelocity({0, 4, 25});
        };
        return post;
    }
};

TEST_F(StandIns, ACarPassesThroughWhatItsStandInKnocksLoose) {
    Ground();
    support::TestCar car;
    car.body.SetExcludedLayers(Layers::Mask(Rubble));
    for (WheelCollider* wheel : car.wheels) wheel->SetExcludedLayers(Layers::Mask(Rubble));
    Object::Create("Stand-in").Add<StandIn>(car.body);
    // A plank across the road that the wheels must roll over as if it were not there.
    Block({0, 0.05f, 10}, {6, 0.1f, 0.5f}).Owner().SetLayer(Rubble);

    int released = 0;
    std::vector<RigidBody*> posts;
    for (int i = 0; i < 3; ++i) posts.push_back(&Post({i - 1.0f, 1.01f, 30.0f + i * 3}, released));
    support::TestCar twin({{30, 0, 0}});  // coasts on an empty road beside it
    for (RigidBody* body : {&car.body, &twin.body}) body->SetVelocity({0, 0, 20});
    float lowest = Infinity;
    for (int i = 0; i < 150; ++i) {
        Frames();
        for (const RigidBody* post : posts) lowest = std::min(lowest, post->Position().y);
    }

    EXPECT_EQ(released, 3);
    EXPECT_NEAR(car.body.Velocity().z, twin.body.Velocity().z, 0.05f);
    EXPECT_LT(std::abs(car.body.Position().y), 0.2f);
    for (const RigidBody* post : posts) EXPECT_GT(post->Position().z, 40);
    EXPECT_GT(lowest, 0.2f);  // fast debris never sinks through the ground
}

TEST_F(StandIns, ATriggerOnItsOwnLayerMeetsOnlyWhatMayMeetIt) {
    int released = 0;
    RigidBody& post = Post({0, 0, 0}, released);
    post.SetUseGravity(false);
    RigidBody& visitor = Crate({5, 0, 0});
    visitor.SetKinematic(true);
    Witness& seen = visitor.Owner().Add<Witness>();
    visitor.SetExcludedLayers(Layers::Mask(Rubble));
    Advance(0.2);
    visitor.MovePosition({0, 0, 0});
    Advance(0.5);
    EXPECT_EQ(seen.begins, 0);
    EXPECT_EQ(released, 0);

    visitor.Owner().SetLayer(Rubble);
    visitor.SetExcludedLayers(0);
    Advance(0.2);
    EXPECT_EQ(released, 1);
}

TEST_F(StandIns, PenetrationIsMeasuredWhereverTheShapesAreImagined) {
    Collider& box = Block({100, 0, 0}, {2, 2, 2});
    Collider& ball = At({-50, 7, 3}).Add<SphereCollider>(0.5f);
    const Pose here{{0, 0, 0}, AngleAxis(45, Axis::Up)};
    const std::optional<Penetration> deep =
        Physics::ComputePenetration(ball, {{0, 1.3f, 0}, {}}, box, here);
    ASSERT_TRUE(deep);
    EXPECT_THAT(deep->direction, IsNear(Axis::Up, 1e-3f));
    EXPECT_NEAR(deep->depth, 0.2f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(ball, {{0, 1.6f, 0}, {}}, box, here));
}

}  // namespace
}  // namespace engine
