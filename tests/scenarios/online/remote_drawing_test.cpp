/*
 * Draws remote cars and checks the picture: names that can be seen and read, and a far car reduced
 * to one coarse shape in its player's paint. Each test starts drawing, joins and drives its
 * players, sets the observer distance and simulation tier by hand, then ticks and plays frames
 * before it measures. Points in the scene are projected through the main camera, and two helpers
 * sample the pixels around them. Environment variables make the tests save their pictures.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/text/world_label.h"
#include "online/session/remote/remote_driver.h"
#include "online/session/remote/remote_far_look.h"
#include "online/session/remote/remote_player_nameplate.h"
#include "scenarios/online/remote_car_test.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using namespace QRX::Multiplayer;

namespace {

using RemoteCarsDrawing = support::RemoteCarTest;

/// The share of pixels in a box around a point of the screen that are nearly white.
float WhiteShare(const Texture& screen, Vec2 pixel, int half) {
    // The box is wide and low to suit a line of text: half = 12 gives 25 by 9 pixels, 225 in all.
    int white = 0, all = 0;
    for (int y = int(pixel.y) - half / 3; y <= int(pixel.y) + half / 3; ++y) {
        for (int x = int(pixel.x) - half; x <= int(pixel.x) + half; ++x) {
            // Pixels off the screen are left out of the total too, so a box cut by the edge is
            // judged by its visible part.
            if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) continue;
            const Color c = screen.GetPixel(x, y);
            white += c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
            ++all;
        }
    }
    // A box wholly off the screen would divide by zero, so it counts as having no white.
    return all ? float(white) / all : 0.0f;
}

TEST_F(RemoteCarsDrawing, OtherPlayersCarsStandInTheSceneWithTheirNamesOverThem) {
    Graphics& graphics = game.StartDrawing();
    Remote& ana = Join(1, 0, "Ana");
    Remote& luz = Join(2, 1, "Luz Maria Fernandes");
    Drive(ana, {-2.6f, 0, 4});
    Drive(luz, {2.8f, 0, 9}, 1);
    // Ana has got out and stands beside her car.
    for (int i = 0; i < 4; ++i) {
        // The car's own position stays the same in each sample, so only the character leaves it.
        Sample walking = At({-2.6f, 0, 4});
        walking.Character = {.HasValue = true,
                             .IsOnFoot = true,
                             .Grounded = true,
                             .Position = {-0.6f, 0, 2.5f},
                             .Yaw = 200};
        ASSERT_TRUE(ana.UpdateNetworkState(Profile(0, "Ana"), Motion({walking}), Now(), false));
    }
    for (Remote* remote : {&ana, &luz}) {
        // The distance is squared: 100 stands for 10 m.
        remote->SetObserverDistanceSquared(100);
        remote->SetSimulationTier(RemoteSimulationTier::SmoothKinematic);
    }
    // No new samples are made here, so each tick gets the same time while the frames go on.
    for (int i = 0; i < 30; ++i) {
        for (Remote* remote : {&ana, &luz}) remote->Tick(Now());
        game.Frames();
    }
    const TexturePtr screen = graphics.ReadScreen();
    if (const char* shot = std::getenv("TARMAVION_REMOTE_SHOT")) screen->SavePng(shot);

    const Camera& eye = *Camera::Main();
    for (Remote* remote : {&ana, &luz}) {
        const auto& plate = *remote->ActiveVehicle()->Owner().Get<QrxRemotePlayerNameplate>();
        ASSERT_TRUE(plate.IsShown());
        const Object& name = plate.Label()->Owner();
        const Vec3 at = eye.WorldToScreen(name.Position());
        // A point behind the camera can also project onto the screen, so the depth is checked
        // before the pixels.
        EXPECT_GT(at.z, 0);
        // With the box fully on the screen, 0.02 of 225 pixels is 4.5, so at least five must be
        // white.
        EXPECT_GT(WhiteShare(*screen, Vec2(at), 12), 0.02f) << remote->DisplayName();
        const float halfWidth = plate.Label()->PreferredSize().x * 0.5f * name.WorldScale().x;
        // This is the left end of the name. The box is centred 24 pixels further left and reaches
        // 12 to each side, so it covers 12 to 36 pixels from the text, where one white pixel fails
        // the test.
        const Vec3 beside = eye.WorldToScreen(name.Position() - eye.Owner().Right() * halfWidth);
        EXPECT_EQ(WhiteShare(*screen, Vec2(beside) - Vec2(24, 0), 12), 0.0f) << "beside the name";
    }
    ASSERT_TRUE(ana.Driver()->IsOnFoot());
    EXPECT_TRUE(ana.Driver()->Nameplate()->IsShown());
}

TEST_F(RemoteCarsDrawing, ANameKeepsAReadableSizeFromRightUnderTheCameraToTheEndOfItsReach) {
    Graphics& graphics = game.StartDrawing();
    Remote& luz = Join(2, 1, "Luz Maria");
    const Camera& eye = *Camera::Main();
    const float height = static_cast<float>(eye.PixelHeight());
    // From a car that spawned on top of the camera to one at the names' 80 m.
    for (const float ahead : {1.2f, 5.0f, 20.0f, 45.0f, 78.0f}) {
        // The camera is 2.2 m up, so taking that off puts the car on the ground, straight ahead of
        // it.
        const Vec3 at = eye.Owner().Position() + Vec3(0, -2.2f, ahead);
        Drive(luz, at, 1);
        luz.SetObserverDistanceSquared(ahead * ahead);
        luz.SetSimulationTier(RemoteSimulationTier::SmoothKinematic);
        for (int i = 0; i < 10; ++i) {
            luz.Tick(Now());
            game.Frames();
        }
        const auto& plate = *luz.ActiveVehicle()->Owner().Get<QrxRemotePlayerNameplate>();
        ASSERT_TRUE(plate.IsShown()) << ahead;
        const ui::WorldLabel& name = *plate.Label();
        // The height of one em in the world; its top and bottom are projected below to get the
        // height in pixels.
        const float em = name.fontSize * 0.1f * name.Owner().WorldScale().y;
        const Vec3 middle = name.Owner().Position(), up = eye.Owner().Up() * (em * 0.5f);
        const float shown = eye.WorldToScreen(middle + up).y - eye.WorldToScreen(middle - up).y;
        // On a screen 1000 pixels high the letters must be 25 to 55 pixels tall at each distance.
        EXPECT_GE(shown, 0.025f * height) << ahead << " m ahead";
        EXPECT_LE(shown, 0.055f * height) << ahead << " m ahead";
        // The letters stay above the car's roof.
        EXPECT_GT(middle.y - em * 0.5f, at.y + 1.0f) << ahead << " m ahead";
        // The distance is cut to whole metres in the file name, so 1.2 gives nameplate_1m.png.
        if (const char* folder = std::getenv("TARMAVION_NAMEPLATE_SHOTS")) {
            graphics.ReadScreen()->SavePng(std::string(folder) + "/nameplate_" +
                                           std::to_string(static_cast<int>(ahead)) + "m.png");
        }
    }
}

/// The mean colour of a box around a point of the screen.
Color MeanColor(const Texture& screen, Vec2 pixel, int half) {
    Color sum(0, 0, 0, 0);
    int all = 0;
    for (int y = int(pixel.y) - half; y <= int(pixel.y) + half; ++y) {
        for (int x = int(pixel.x) - half; x <= int(pixel.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) continue;
            const Color c = screen.GetPixel(x, y);
            sum = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b, 1);
            ++all;
        }
    }
    // With no pixel on the screen the result is the untouched sum, black with zero alpha.
    return all ? Color(sum.r / all, sum.g / all, sum.b / all, 1) : sum;
}

TEST_F(RemoteCarsDrawing, AFarCarIsDrawnAsOneCoarseShapeInItsPlayersPaint) {
    Graphics& graphics = game.StartDrawing();
    auto red = Payload(0, "Ana");
    red.vehicle->cosmetics.hasPaintColor = true;
    red.vehicle->cosmetics.paintColor = {0.8f, 0.05f, 0.05f, 1};
    Remote& ana = Join(1);
    // Moves the one car and returns the draw calls of the last frame. The distance includes the
    // camera's height: for z = 6 it is 13² + 2.2² = 173.84, about 13.2 m, and for z = 75 about 82
    // m.
    const auto drawCallsAt = [&](Vec3 at) {
        Drive(ana, at, Profile(red));
        ana.SetObserverDistanceSquared(LengthSquared(at - Camera::Main()->Owner().Position()));
        ana.SetSimulationTier(RemoteSimulationTier::SmoothKinematic);
        for (int i = 0; i < 10; ++i) {
            ana.Tick(Now());
            game.Frames();
        }
        return graphics.DrawCalls();
    };
    const int near = drawCallsAt({0, 0, 6});
    // The far place comes second because the picture and the checks below need the car there.
    const int far = drawCallsAt({0, 0, 75});
    const TexturePtr screen = graphics.ReadScreen();
    if (const char* shot = std::getenv("TARMAVION_REMOTE_FAR_SHOT")) screen->SavePng(shot);

    const Object& car = ana.ActiveVehicle()->Owner();
    const MeshRenderer* look = RemoteFarLook(car);
    ASSERT_TRUE(look);
    // Wheels and all, fewer triangles than the coarse body alone.
    EXPECT_LT(look->mesh->TriangleCount(),
              car.Find("Distant Body")->Get<MeshRenderer>()->mesh->TriangleCount());
    // Both counts include the ground and the rest of the scene, so the test compares their
    // difference rather than expecting a count of one.
    EXPECT_LE(far, near - 8) << "the far car is drawn in one call";
    // Aims 0.7 m above the car's origin, at its body rather than the ground; the box of half 2 is
    // 5 by 5 pixels.
    const Vec3 at = Camera::Main()->WorldToScreen(car.Position() + Vec3(0, 0.7f, 0));
    const Color seen = MeanColor(*screen, Vec2(at), 2);
    // The paint has 16 times as much red as green or blue, so asking for double leaves room for
    // light and shading.
    EXPECT_GT(seen.r, 2 * seen.g) << "in the player's red";
    EXPECT_GT(seen.r, 2 * seen.b);
}

}  // namespace
