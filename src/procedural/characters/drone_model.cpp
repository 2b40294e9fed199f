/*
 * Builds the drone from two meshes, a body and a rotor, which are made once and shared by every
 * drone. The body goes on the object itself and each rotor on a child of its own, so that it can
 * spin about its motor. A small component turns each rotor every frame.
 */
#include "procedural/characters/drone_model.h"

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr Color Shell = Color::Hex(0xE6E8EA), Frame = Color::Hex(0x30343B);
constexpr Color Accent = Color::Hex(0xE8702A), Glass = Color::Hex(0x16283F);
constexpr float MotorSpread = 0.21f;  // metres from the middle, along x and along z

/// Spins its object about the vertical axis.
class Rotor final : public Component {
public:
    float degreesPerSecond = 0.0f;

private:
    // Scaling by the frame's time keeps the speed the same at any frame rate.
    void OnFrame() override { Owner().Rotate(Euler(0.0f, degreesPerSecond * Time::Delta(), 0.0f)); }
};

MeshPtr BodyMesh() {
    MeshBuilder mesh;
    for (const float end : {1.0f, -1.0f}) {
        // The motor's top is 28 mm above this point, at 0.048, which is the height the rotors are
        // placed at. Change them together.
        const Vec3 motor{MotorSpread, 0.02f, end * MotorSpread};
        mesh.Paint(Shell).Cone({0.03f, 0.0f, end * 0.05f}, motor, 0.028f, 0.015f, 8);
        mesh.Paint(end > 0.0f ? Accent : Frame)
            .Cylinder(motor + Axis::Down * 0.022f, motor + Axis::Up * 0.028f, 0.024f, 10);
        mesh.Paint(Frame).Cylinder({0.05f, -0.02f, end * 0.06f}, {0.1f, -0.13f, end * 0.08f},
                                   0.006f, 6);
    }
    // Only the right half exists so far, and mirroring adds the left. The parts on the middle line
    // come after it, or they would be doubled.
    mesh.Capsule({0.1f, -0.13f, -0.12f}, {0.1f, -0.13f, 0.12f}, 0.008f, 6).MirrorX();

    mesh.Paint(Shell).Ellipsoid({0.0f, 0.008f, 0.0f}, {0.082f, 0.046f, 0.15f}, 14);
    mesh.Paint(Accent).Ellipsoid({0.0f, 0.03f, -0.01f}, {0.035f, 0.029f, 0.105f}, 10);
    mesh.Paint(Frame).RoundedBox({0.0f, -0.03f, -0.01f}, {0.09f, 0.045f, 0.17f}, 0.015f);
    mesh.Sphere({0.0f, -0.062f, 0.09f}, 0.036f, 10);
    mesh.Cylinder({0.0f, -0.062f, 0.1f}, {0.0f, -0.062f, 0.138f}, 0.023f, 10);
    // The glass reaches 9 mm beyond the end of the lens barrel.
    mesh.Paint(Glass).Sphere({0.0f, -0.062f, 0.127f}, 0.02f, 10);
    return mesh.Build();
}

MeshPtr RotorMesh() {
    MeshBuilder mesh;
    mesh.Paint(Frame).Cone({}, {0.0f, 0.018f, 0.0f}, 0.012f, 0.005f, 8);
    for (const float yaw : {0.0f, 180.0f}) {
        // The tilt is about the blade's own length and the half turn comes after it, so both
        // blades meet the air at the same angle. Each reaches 0.14 m from the hub, which with the
        // motors' 0.21 m makes the 0.7 m width.
        mesh.Push({0.0f, 0.007f, 0.0f}, Euler(14.0f, yaw, 0.0f));
        mesh.Ellipsoid({0.07f, 0.0f, 0.0f}, {0.07f, 0.003f, 0.016f}, 8).Pop();
    }
    return mesh.Build();
}

}  // namespace

void AddDroneModel(Object& object) {
    static const MeshPtr body = BodyMesh(), blades = RotorMesh();
    static const MaterialPtr plastic = Material::Lit(Colors::White, 0.5f);
    AddMesh(object, body, plastic);
    for (const Vec2& corner : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
        Object& rotor =
            object.AddChild("Rotor", {corner.x * MotorSpread, 0.048f, corner.y * MotorSpread});
        AddMesh(rotor, blades, plastic);
        // The product of the signs gives diagonal rotors the same direction and neighbours
        // opposite ones.
        rotor.Add<Rotor>().degreesPerSecond = corner.x * corner.y * 3100.0f;
    }
}

}  // namespace Tarmavion::Content
