/*
 * Builds a car wheel twice from one style, a near mesh with every detail and a far one with less,
 * and hangs both under a wheel object that swaps them by distance. The parts are modelled lying
 * flat, with heights measured from the wheel's middle plane, and a single rotation stood up before
 * them turns everything to face +x. Faces painted before the switch to slot 1 take the rubber
 * material, later ones the rim's.
 */
#include "procedural/cars/body/wheel_model.h"

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Color Rubber = Color::Hex(0x26272A), Tread = Color::Hex(0x1D1E20);
constexpr float nearDistance = 14.0f;  // metres

// These model about the y axis, facing up.

void AddTyre(MeshBuilder& mesh, const WheelStyle& style, int sides) {
    // A knobbly tyre is drawn 12 mm smaller, because its knobs make up the radius: their outer
    // faces end 1 mm short of the style's.
    const float r = style.radius - (style.knobbly ? 0.012f : 0.0f), face = style.width / 2.0f;
    const float rim = style.rimRadius, wall = Lerp(rim, r, 0.5f);
    // The profile starts on the axis, so this also closes the back of the wheel.
    mesh.Paint(Tread).Lathe({{0.0f, -face}, {r, -face}, {r, face - 0.035f}}, sides, 60.0f);
    mesh.Paint(Rubber).Lathe({{r, face - 0.035f},
                              {r - 0.016f, face - 0.009f},
                              {wall, face},
                              {rim - 0.004f, face - 0.012f}},
                             sides, 60.0f);
}

void AddKnobs(MeshBuilder& mesh, const WheelStyle& style) {
    constexpr int count = 12;
    const float length = 2.0f * Pi * style.radius / count * 0.6f, across = style.width * 0.42f;
    mesh.Paint(Rubber);
    for (int i = 0; i < 2 * count; ++i) {
        // Two rows take turns, each flush with its edge of the tyre. The 24 knobs stand 15 degrees
        // apart, so a row has one every 30 degrees, staggered against the other.
        const float y = (style.width - across) / 2.0f * (i % 2 ? 1.0f : -1.0f);
        mesh.Push({}, Euler(0.0f, 180.0f * i / count, 0.0f));
        mesh.Box({style.radius - 0.025f, y, 0.0f}, {0.048f, across, length}).Pop();
    }
}

void AddSpokes(MeshBuilder& mesh, const WheelStyle& style) {
    const float lip = style.width / 2.0f - 0.012f, hub = lip - style.dish;
    // A slice across a spoke: 0.8 of the width on its face, 1.24 of it 28 mm further back. The
    // loft leaves it open, so a spoke has no back.
    const auto section = [&](float radius, float y, float turn, float width) {
        std::vector<Vec3> points{{radius, y - 0.028f, width * 0.62f},
                                 {radius, y, width * 0.4f},
                                 {radius, y, -width * 0.4f},
                                 {radius, y - 0.028f, -width * 0.62f}};
        for (Vec3& point : points) point = Euler(0.0f, turn, 0.0f) * point;
        return points;
    };
    const std::vector<float> prongs =
        style.fork > 0.0f ? std::vector{-0.5f, 0.5f} : std::vector{0.0f};
    for (int i = 0; i < style.spokes; ++i) {
        for (const float prong : prongs) {
            // A forked spoke becomes two prongs about the same centre: with 5 spokes and a fork of
            // 20, the second pair stands at 62 and 82 degrees.
            const float turn = 360.0f * i / style.spokes, splay = prong * style.fork;
            mesh.Loft({section(0.04f, hub, turn + splay, style.spokeWidth * 1.1f),
                       section(style.rimRadius - 0.012f, lip - 0.008f - style.dish * 0.4f,
                               turn + splay, style.spokeWidth)},
                      {.closed = false, .creaseAngle = 30.0f});
        }
    }
}

MeshPtr WheelMesh(const WheelStyle& style, bool near) {
    const int sides = near ? 22 : 10;
    const float rim = style.rimRadius, lip = style.width / 2.0f - 0.012f, hub = lip - style.dish;
    const float brake = BrakeDiscX(style);
    MeshBuilder mesh;
    // Never popped, since it has to hold for all that follows: it turns the modelled +y into the
    // wheel's +x.
    mesh.Push({}, Euler(0.0f, 0.0f, -90.0f));
    AddTyre(mesh, style, sides);
    // The dark backing lies 4 mm behind the brake disc, so that the two don't share a plane.
    mesh.Paint(Color::Hex(0x0E0E10)).Disc(Axis::Up * (brake - 0.004f), Axis::Up, rim + 0.01f, 12);
    if (near) {
        if (style.knobbly) AddKnobs(mesh, style);
        mesh.Paint(Color::Hex(0x64666B)).Disc(Axis::Up * brake, Axis::Up, rim * 0.72f, 16);
        mesh.Paint(Color::Hex(0x1A1B1E)).Disc(Axis::Up * (hub + 0.008f), Axis::Up, 0.024f, 8);
    }

    mesh.Slot(1).Paint(Colors::White);
    // The ring starts 7 mm outside the inner edge of the tyre, which hides the seam between them.
    mesh.Lathe({{rim + 0.003f, lip - 0.001f}, {rim - 0.015f, lip + 0.003f}}, sides);
    // The spokes start at a radius of 40 mm, under this 62 mm cap, which covers their inner ends.
    mesh.Lathe({{0.062f, hub}, {0.0f, hub + 0.008f}}, sides / 2);
    AddSpokes(mesh, style);
    if (!near) return mesh.Build();
    mesh.Paint(Color::Hex(0x8C8C8C));
    // The barrel joins the lip to the dark backing; from afar it is left out.
    mesh.Lathe({{rim - 0.015f, lip + 0.003f}, {rim - 0.024f, brake - 0.004f}}, sides);
    return mesh.Build();
}

}  // namespace

float BrakeDiscX(const WheelStyle& style) {
    // This is 45 mm behind the hub's face, which leaves 17 mm behind the 28 mm deep spokes where
    // they start.
    return style.width / 2.0f - style.dish - 0.057f;
}

WheelModel::WheelModel(const WheelStyle& style)
    : mesh(WheelMesh(style, true)),
      distant(WheelMesh(style, false)),
      rim(Material::Lit(style.color, 0.7f, 0.4f)) {
    rim->name = "Car Rim";
}

Object& WheelModel::AddTo(Object& vehicle, std::string name, Vec3 hub) const {
    static const MaterialPtr rubber = Material::Lit(Colors::White);
    Object& wheel = vehicle.AddChild(std::move(name), hub);
    // Only the two meshes are turned, so the wheel object keeps the car's axes on both sides. A
    // hub at x = 0 faces +x.
    const Quat outward = Euler(0.0f, hub.x < 0.0f ? 180.0f : 0.0f, 0.0f);
    AddMesh(wheel.AddChild("Near", {}, outward), mesh, {rubber, rim}).maxDrawDistance =
        nearDistance;
    AddMesh(wheel.AddChild("Far", {}, outward), distant, {rubber, rim}).minDrawDistance =
        nearDistance;
    return wheel;
}

}  // namespace Tarmavion::Content
