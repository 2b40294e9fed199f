/*
 * Checks that a billboard takes the rotation of the camera that is drawing, and that it leaves the
 * authored rotation alone when it should not act. The fixture supplies one label and two cameras
 * whose rotations differ clearly, so a mix-up between them shows. The tests render the cameras by
 * hand and compare rotations between or after the draws.
 */
#include "online/session/remote/camera_facing_billboard.h"

#include <vector>

#include "engine/scene/object.h"
#include "support/world_test.h"

using namespace engine;
using QRX::Multiplayer::QrxCameraFacingBillboard;

namespace {

class Billboard : public support::WorldTest {
protected:
    Camera& AddCamera(const char* name, Quat rotation) {
        Camera& camera = Object::Create(name).Add<Camera>();
        camera.Owner().SetWorldPose({{0, 2, -10}, rotation});
        return camera;
    }

    // A quaternion and its negation describe the same rotation, hence the absolute value. The
    // limit of 0.9999 lets the two differ by about 1.6 degrees.
    static bool Same(Quat a, Quat b) { return std::abs(Dot(a, b)) > 0.9999f; }

    Object& label = Object::Create("Label");
    QrxCameraFacingBillboard& billboard = label.Add<QrxCameraFacingBillboard>();
    Camera& front = AddCamera("Front", Euler(10, 30, 0));
    Camera& mirror = AddCamera("Mirror", Euler(-20, 200, 5));
};

TEST_F(Billboard, TakesEachCamerasRotationJustBeforeThatCameraDraws) {
    billboard.SetBillboardEnabled(true);
    std::vector<Quat> seen;
    // Sampled right after each draw, because once both cameras have rendered the label holds just
    // the last rotation.
    const Subscription watch =
        Camera::PostRender().Subscribe([&](Camera&) { seen.push_back(label.Rotation()); });

    front.Render();
    mirror.Render();

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Same(seen[0], front.Owner().Rotation()));
    EXPECT_TRUE(Same(seen[1], mirror.Owner().Rotation()));
    EXPECT_EQ(billboard.LastCamera(), &mirror);
}

TEST_F(Billboard, KeepsItsRotationWhenOffOrWhenTheCameraIsOff) {
    const Quat authored = Euler(0, 45, 0);
    label.SetRotation(authored);

    front.Render();
    EXPECT_TRUE(Same(label.Rotation(), authored)) << "never switched on";

    billboard.SetBillboardEnabled(true);
    mirror.SetEnabled(false);
    mirror.Render();
    front.Owner().SetActive(false);
    front.Render();
    EXPECT_TRUE(Same(label.Rotation(), authored)) << "a disabled or inactive camera drew";

    billboard.SetBillboardEnabled(false);
    mirror.SetEnabled(true);
    mirror.Render();
    EXPECT_TRUE(Same(label.Rotation(), authored)) << "switched off again";
    // A null camera has to be accepted and change nothing.
    billboard.FaceCamera(nullptr);
    EXPECT_TRUE(Same(label.Rotation(), authored));
}

}  // namespace
