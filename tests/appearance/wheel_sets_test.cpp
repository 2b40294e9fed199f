/*
 * Tests swapping a car's wheels for a set from a library. The fixture hangs four wheel colliders
 * under the car's controller, points the visualizer at them and at the sockets that hold the car's
 * own wheels, and puts a library of two sets on the car. The tests then pass sets to ApplyWheelSet
 * and read the result back from the sockets: scale, offset, model and materials. The last test
 * covers the library itself and the errors logged for an empty set or socket.
 */
#include "appearance/paint_fixture.h"
#include "appearance/wheels/wheel_visualizer.h"
#include "engine/physics/wheel_collider.h"
#include "support/log_capture.h"

namespace Tarmavion {
namespace {

using namespace engine;

/// The paint fixture's car with four wheels of radius 0.33 m on asleep colliders, and a library.
class WheelSets : public PaintTest {
protected:
    WheelSets() {
        car = MakeCar("vehicle_1");
        // The controller is looked for among inactive objects too, since the fixture's car need
        // not be awake.
        auto* controller = car.root->GetInChildren<Traxvel_CarControllerV3>(Inactive::Include);
        viz = &car.root->Add<WheelVisualizer>();
        // These point at the visualizer's own fields so that one loop can fill them. Both arrays
        // must keep the same corner order as car.wheels, or a socket would be paired with another
        // corner's collider.
        std::array<Ref<Traxvel_WheelCollider>*, 4> colliders{&viz->frontLeftWC, &viz->frontRightWC,
                                                             &viz->rearLeftWC, &viz->rearRightWC};
        std::array<Ref<Object>*, 4> sockets{&viz->frontLeftSocket, &viz->frontRightSocket,
                                            &viz->rearLeftSocket, &viz->rearRightSocket};
        for (int i = 0; i < 4; ++i) {
            Object& wheel = controller->Owner().AddChild("Wheel Collider");
            // A radius of 0.33 makes each of the car's wheels 0.66 across, the figure that the
            // scales expected below are worked from.
            wheel.Add<WheelCollider>().radius = 0.33f;
            *colliders[i] = wheel.Add<Traxvel_WheelCollider>();
            *sockets[i] = car.wheels[i]->Owner().Parent();
        }
        // The tests pick these by index: 0 states its diameter and has only a left model, 1 leaves
        // the diameter at zero and has a model for each side.
        car.root->AddChild("Library").Add<WheelLibrary>().allSets = {Set(0.66f, false),
                                                                     Set(0.0f, true)};
    }

    /// A set whose model is a metre cube, or says it is `diameter` across.
    WheelSetPtr Set(float diameter, bool handed) {
        const auto model = [this, diameter](const char* name) {
            return MakeTemplate(name, [this, diameter](Object& root) {
                AddPart(root, "Rim", sharedRims);
                WheelSpec& spec = root.Add<WheelSpec>();
                spec.canonicalDiameterMeters = diameter;
                // Mirroring is asked for in both sets, so the presence of a right model alone
                // decides whether it happens.
                spec.mirrorRightByNegativeScaleX = true;
            });
        };
        auto set = std::make_shared<WheelSet>();
        set->leftModel = model("Left");
        if (handed) set->rightModel = model("Right");
        return set;
    }

    // Reads the socket's first child, so it holds only while the swapped wheel is the one hanging
    // there.
    Vec3 ScaleAt(const Ref<Object>& socket) const { return socket->Child(0).LocalScale(); }

    Car car;
    WheelVisualizer* viz = nullptr;
};

TEST_F(WheelSets, WheelsAreSizedToTheCarsWheelsAndMirroredOnlyWithoutARightModel) {
    viz->ApplyWheelSet(WheelLibrary::I()->GetSet(0));
    // The model says 0.66 and the car's wheel is 0.66 across, so the scale is 1.
    EXPECT_EQ(ScaleAt(viz->frontLeftSocket), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(ScaleAt(viz->frontRightSocket).x, -1.0f);
    EXPECT_EQ(viz->frontLeftSocket->ChildCount(), 1) << "the car's own wheel is parked";

    viz->fitProfile = std::make_shared<CarWheelFitProfile>(
        CarWheelFitProfile{.diameterMul = 1.1f, .frontSpacerX = 0.02f});
    // The wheel is read straight after this second call, so the one it replaces must already have
    // left the socket. The scale becomes 0.66 * 1.1 / 0.66 = 1.1, and the front spacer leaves the
    // rear wheels where they were.
    viz->ApplyWheelSet(WheelLibrary::I()->GetSet(0));
    EXPECT_NEAR(ScaleAt(viz->rearLeftSocket).y, 1.1f, 1e-5f);
    EXPECT_EQ(viz->frontLeftSocket->Child(0).LocalPosition(), Vec3(0.02f, 0.0f, 0.0f));
    EXPECT_EQ(viz->rearLeftSocket->Child(0).LocalPosition(), Vec3(0.0f));

    // Measured from its mesh, a metre across: clamped to the profile's least scale.
    viz->fitProfile =
        std::make_shared<CarWheelFitProfile>(CarWheelFitProfile{.minDiameterScale = 0.7f});
    // The unclamped scale would be 0.66 / 1 = 0.66, which is under the least of 0.7. With a right
    // model in the set, x stays positive.
    viz->ApplyWheelSet(WheelLibrary::I()->GetSet(1));
    EXPECT_FLOAT_EQ(ScaleAt(viz->frontRightSocket).y, 0.7f);
    EXPECT_GT(ScaleAt(viz->frontRightSocket).x, 0.0f);
    EXPECT_EQ(viz->frontRightSocket->Child(0).Name(), "Right(Clone)");
}

TEST_F(WheelSets, SwappedWheelsWearTheCarsRimPaintAndTheSetsOwnMaterialsWhenItHasThem) {
    car.paint->SetWheelColor(Colors::Blue);
    WheelSetPtr plain = WheelLibrary::I()->GetSet(0);
    // A copy, so that the override does not reach the library's own set, which is applied next.
    auto dressed = std::make_shared<WheelSet>(*plain);
    const MaterialPtr gold = Material(Color::Hex(0xD4AF37));
    dressed->overrideMaterials = {gold};

    viz->ApplyWheelSet(dressed);
    EXPECT_EQ(viz->frontLeftSocket->GetInChildren<Renderer>()->materials.front(), gold);
    // Going back to the plain set shows that the gold does not linger and that the rim shares the
    // car's own painted material, not a copy of it.
    viz->ApplyWheelSet(plain);
    const Renderer& rim = *viz->frontLeftSocket->GetInChildren<Renderer>();
    EXPECT_EQ(rim.materials.front(), car.paint->instancedWheelMaterial);
    EXPECT_EQ(ColorOf(rim), Colors::Blue);
}

TEST_F(WheelSets, TheLibraryIsOneAndAnswersNoneOutsideItsList) {
    const WheelLibrary* first = WheelLibrary::I();
    Object::Create("Later").Add<WheelLibrary>();
    Frames();
    EXPECT_EQ(WheelLibrary::I(), first);
    EXPECT_FALSE(first->GetSet(-1));
    // The library holds two sets, so 2 is the first index past its end.
    EXPECT_FALSE(first->GetSet(2));

    viz->ApplyWheelSet(nullptr);
    support::ExpectError("WheelSet is null");
    // One empty socket out of four is enough for the set to be refused with an error.
    viz->frontLeftSocket = {};
    viz->ApplyWheelSet(first->GetSet(0));
    support::ExpectError("sockets not assigned");
}

}  // namespace
}  // namespace Tarmavion
