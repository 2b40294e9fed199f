/*
 * Builds the room in which cars are shown: one mesh for walls, furniture and lamps, a tiled floor,
 * box colliders, a soft contact shadow, a sign and lights, plus a camera aimed at a target. The
 * furniture functions draw into a single mesh builder in the local space of one wall, and the room
 * comes from pushing four quarter turns onto it. The builder keeps its slot, paint and transform
 * between calls, so the order of drawing matters. The meshes and the shadow's texture are made on
 * first use and shared by later rooms.
 */
#include "content/scenes/garage_room.h"

#include "engine/audio/audio_listener.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_layer.h"
#include "engine/render/texture.h"
#include "engine/ui/text/world_label.h"
#include "shell/garage/garage_floor.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr float Half = 10.0f, Height = 5.2f;  // metres

// The order has to match the list of materials given to the room's mesh in AddGarageRoom: first
// the two lit ones, then the two glowing ones.
enum Slot { Matt, Enamel, WhiteLight, AmberLight };

constexpr Color Plaster = Color::Hex(0x59606B), Plinth = Color::Hex(0x272A30);
constexpr Color Steel = Color::Hex(0x9AA1AA), DarkSteel = Color::Hex(0x33373E);
constexpr Color Rubber = Color::Hex(0x1D1D1F), Wood = Color::Hex(0xA9824F);
constexpr Color Red = Color::Hex(0xB4322A), Blue = Color::Hex(0x2C5C94);

// The furniture stands against a wall at z = 0, and faces -z.

void ToolChest(MeshBuilder& mesh, float x, Color paint) {
    mesh.Slot(Enamel).Paint(paint).RoundedBox({x, 0.62f, -0.4f}, {1.3f, 1.0f, 0.6f}, 0.03f);
    mesh.Paint(Steel);
    for (int drawer = 0; drawer < 5; ++drawer)
        mesh.Box({x, 0.26f + 0.19f * drawer, -0.71f}, {1.1f, 0.025f, 0.03f});
    mesh.Slot(Matt).Paint(Rubber).Box({x, 1.13f, -0.4f}, {1.32f, 0.03f, 0.62f});
    for (const float side : {-0.5f, 0.5f}) mesh.Sphere({x + side, 0.07f, -0.6f}, 0.07f, 8);
}

void Workbench(MeshBuilder& mesh, float x) {
    mesh.Slot(Matt).Paint(Wood).Box({x, 0.95f, -0.45f}, {3.2f, 0.07f, 0.8f});
    mesh.Paint(DarkSteel).Box({x, 1.85f, -0.04f}, {3.2f, 1.3f, 0.04f});
    for (const float side : {-1.1f, 1.1f}) mesh.Box({x + side, 0.46f, -0.42f}, {0.9f, 0.92f, 0.7f});
    mesh.Paint(Steel);
    for (int tool = 0; tool < 14; ++tool) {
        // Seven hooks run from -1.35 to -0.15 and seven from 0.15 to 1.35, as the extra 0.1 widens
        // the gap in the middle. In each group the tools grow from 0.25 to 0.61 long.
        const Vec3 hook(x - 1.35f + 0.2f * tool + (tool > 6 ? 0.1f : 0.0f), 2.2f, -0.08f);
        mesh.Beam(hook, hook + Axis::Down * (0.25f + 0.06f * (tool % 7)), {0.035f, 0.02f});
        mesh.Disc(hook + Axis::Back * 0.02f, Axis::Back, 0.04f, 6);
    }
    mesh.Paint(Blue).RoundedBox({x + 0.9f, 1.1f, -0.5f}, {0.55f, 0.24f, 0.26f}, 0.02f);
    mesh.Slot(WhiteLight).Paint(Colors::White).Box({x, 2.55f, -0.12f}, {3.0f, 0.04f, 0.08f});
}

void TyreRack(MeshBuilder& mesh, float x) {
    for (const float side : {-1.45f, 1.45f})
        mesh.Slot(Matt).Paint(Blue).Box({x + side, 1.4f, -0.4f}, {0.07f, 2.8f, 0.6f});
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float y = 0.2f + 0.88f * shelf;
        mesh.Paint(Color::Hex(0xD98A2B)).Box({x, y, -0.4f}, {2.9f, 0.07f, 0.6f}).Paint(Rubber);
        // The shelves hold 9, 7 and 5 tyres from the bottom up, filled from the -x end.
        for (int tyre = 0; tyre < 9 - 2 * shelf; ++tyre) {
            // A torus lies flat unless turned, as on the drums, so the turn about z stands the
            // tyre on its tread. Its outer radius of 0.23 + 0.11 = 0.34 brings it down to the top
            // of the shelf at y + 0.035.
            mesh.Push({x - 1.2f + 0.3f * tyre, y + 0.37f, -0.42f}, Euler(0.0f, 0.0f, 90.0f));
            mesh.Torus({}, 0.23f, 0.11f, 12, 6).Pop();
        }
    }
}

void Drum(MeshBuilder& mesh, float x, float z, Color paint) {
    mesh.Slot(Enamel).Paint(paint).Cylinder({x, 0.0f, z}, {x, 0.9f, z}, 0.29f, 14);
    for (const float y : {0.3f, 0.6f, 0.9f}) mesh.Torus({x, y, z}, 0.29f, 0.014f, 14, 4);
}

void RollerDoor(MeshBuilder& mesh, float x) {
    mesh.Slot(Matt).Paint(Color::Hex(0x7C848E));
    for (int slat = 0; slat < 14; ++slat)
        mesh.Box({x, 0.12f + 0.23f * slat, -0.1f}, {4.2f, 0.21f, 0.08f});
    // The housing starts at 3.2, just where the top slat ends, so no gap shows between them.
    mesh.Paint(DarkSteel).Box({x, 3.4f, -0.2f}, {4.6f, 0.4f, 0.4f});
}

void Wall(MeshBuilder& mesh) {
    mesh.Slot(Matt).Paint(Plaster).Box({0.0f, Height / 2, 0.1f}, {2 * Half, Height, 0.2f});
    mesh.Paint(Plinth).Box({0.0f, 0.55f, -0.01f}, {2 * Half, 1.1f, 0.03f});
    // Three columns are enough, since the one missing at +Half is the first column of the
    // neighbouring wall.
    for (const float x : {-Half, -Half / 3, Half / 3}) {
        mesh.Slot(Matt).Paint(DarkSteel).Box({x, Height / 2, -0.15f}, {0.5f, Height, 0.4f});
        mesh.Slot(WhiteLight).Paint(Colors::White).Box({x, 2.2f, -0.36f}, {0.06f, 3.2f, 0.03f});
    }
    // The strip keeps the white paint of the lights before it and leaves the builder in the
    // AmberLight slot, so whatever is drawn next must choose its own slot.
    mesh.Slot(AmberLight).Box({0.0f, 1.12f, -0.02f}, {2 * Half, 0.03f, 0.03f});
}

MeshPtr RoomMesh() {
    MeshBuilder mesh;
    for (int side = 0; side < 4; ++side) {
        const Quat turn = Euler(0.0f, 90.0f * side, 0.0f);
        Wall(mesh.Push(turn * Axis::Forward * Half, turn));
        if (side == 2) RollerDoor(mesh, 0.0f);
        if (side % 2 == 1) Workbench(mesh, 0.0f);
        if (side == 0) mesh.Slot(Matt).Paint(Plinth).Box({0, 2.3f, -0.04f}, {5.6f, 1.2f, 0.08f});
        // The furniture is mirrored on the odd walls. The +x end of one wall meets the -x end of
        // its neighbour, so racks share a corner with racks and drums with drums.
        TyreRack(mesh, side % 2 ? 6.6f : -6.6f);
        ToolChest(mesh, side % 2 ? -4.7f : 4.7f, Red);
        ToolChest(mesh, side % 2 ? -6.1f : 6.1f, side < 2 ? Blue : Red);
        Drum(mesh, side % 2 ? -7.6f : 7.6f, -0.5f, Blue);
        Drum(mesh, side % 2 ? -8.3f : 8.3f, -0.7f, Color::Hex(0xD9A02B));
        mesh.Pop();
    }
    mesh.Slot(Matt).Paint(Plinth).Box({0.0f, Height + 0.1f, 0.0f}, {2 * Half, 0.2f, 2 * Half});
    for (int row = -2; row <= 2; ++row) {
        const float x = 3.3f * row;
        mesh.Slot(Matt).Paint(DarkSteel).Box({x, Height - 0.15f, 0.0f}, {0.3f, 0.3f, 2 * Half});
        mesh.Slot(WhiteLight).Paint(Colors::White);
        for (const float z : {-6.0f, 0.0f, 6.0f})
            mesh.Box({x, Height - 0.33f, z}, {0.16f, 0.05f, 4.5f});
    }
    return mesh.Slot(AmberLight).Torus({}, 3.1f, 0.012f, 96, 4).Build();
}

MeshPtr FloorMesh() {
    constexpr int tiles = 16;
    constexpr float size = 2 * Half / tiles;
    MeshBuilder mesh;
    for (int i = 0; i < tiles * tiles; ++i) {
        // Tile i is in column i % 16 and row i / 16, and the 0.5 moves it to the tile's centre:
        // tile 0 is at 0.5 * 1.25 - 10 = -9.375 on both axes.
        const Vec3 center((i % tiles + 0.5f) * size - Half, 0.0f, (i / tiles + 0.5f) * size - Half);
        // Adding the row makes a chequerboard. As 16 is even, i alone would give stripes; with the
        // row, tile 0 is dark and tile 16, its neighbour in the next row, gets 16 + 1 = 17 and is
        // light.
        const float shade = (i + i / tiles) % 2 ? 1.0f : 0.95f;
        mesh.Paint(Color{0.36f * shade, 0.38f * shade, 0.41f * shade}).Plane(center, Vec2(size));
    }
    return mesh.Build();
}

void AddFloor(Object& room) {
    static const MeshPtr tiles = FloorMesh();
    const MaterialPtr polish = Material::Create("GarageFloor");
    polish->SetFloat("_Glossiness", 0.55f);
    Object& floor = room.AddChild("Floor");
    AddMesh(floor, tiles, polish).shadowCasting = ShadowCasting::Off;
    // The box is 1 m thick and sunk by half of that, which puts its top at y = 0.
    floor.Add<BoxCollider>(Vec3(2 * Half, 1.0f, 2 * Half), Axis::Down * 0.5f);
    floor.Add<GaragePlanarReflection>();
}

void AddContactShadow(Object& room) {
    static const TexturePtr blot = Texture::Generate(64, 64, [](Vec2 uv) {
        // The distance to the nearer edge runs from 0 to 0.5 on each axis, and the blot is full
        // from 0.3 and 0.2 inwards. At uv (0.15, 0.5) the alpha is 0.5 * 1 = 0.5.
        const Vec2 inward = glm::min(uv, 1.0f - uv);
        return Colors::Black.WithAlpha(SmoothStep(0.0f, 1.0f, Clamp01(inward.x / 0.3f)) *
                                       SmoothStep(0.0f, 1.0f, Clamp01(inward.y / 0.2f)));
    });
    // Both quads share the blot, but each needs its own material, since the darkness is in the
    // material's colour.
    const auto quad = [&](const char* name, float darkness) -> Object& {
        const MaterialPtr shade =
            Material::Unlit(Colors::White.WithAlpha(darkness), Blending::Alpha);
        shade->SetTexture("_MainTex", blot);
        return AddMesh(room.AddChild(name), PlaneMesh(), shade).Owner();
    };
    auto& shadow = room.Add<GarageContactShadow>();
    shadow.floorHeight = 0.0f;
    shadow.softShadow = quad("Soft Shadow", 0.45f);
    shadow.coreShadow = quad("Core Shadow", 0.5f);
}

void AddSign(Object& room) {
    // Stands 0.02 in front of the dark panel on the first wall, whose face is at Half - 0.08.
    Object& sign = room.AddChild("Sign", {0.0f, 2.3f, Half - 0.1f});
    auto& letters = sign.Add<ui::WorldLabel>();
    letters.GetBox().SetSize({5.4f, 1.2f});
    letters.fontSize = 7.5f;
    letters.align = Vec2(0.5f);
    letters.color = TuningUiTheme::Accent;
    letters.SetText("<b>TARMAVION</b>");
}

Object& AddLights(Object& room) {
    auto& air = room.Add<Environment>();
    air.reflection = StudioReflectionMap();
    air.ambientSky = {0.56f, 0.59f, 0.66f};
    air.ambientGround = {0.36f, 0.35f, 0.36f};
    air.fogDistance = 0.0f;
    air.maxShadowDistance = 16.0f;

    // Just the two lights go under the returned object. The ambient light belongs to the room and
    // the glowing strips to its mesh, so both stay when the lamps are switched off.
    Object& lamps = room.AddChild("Lamps");
    auto& key = lamps.AddChild("Key", {}, Euler(62.0f, 235.0f, 0.0f)).Add<Light>();
    key.kind = LightKind::Directional;
    key.intensity = 0.75f;
    key.color = {1.0f, 0.97f, 0.92f};
    auto& pool = lamps.AddChild("Pool", Axis::Up * 4.8f, Euler(90.0f, 0.0f, 0.0f)).Add<Light>();
    pool.kind = LightKind::Spot;
    pool.spotAngle = 105.0f;
    pool.range = 14.0f;
    pool.intensity = 1.6f;
    return lamps;
}

}  // namespace

Object& AddGarageRoom(Object& top) {
    static const MeshPtr walls = RoomMesh();
    Object& room = top.AddChild("Room");
    // The shell casts no shadows, since its ceiling would otherwise keep the directional key light
    // from the car.
    AddMesh(room, walls,
            {Material::Lit(Colors::White), Material::Lit(Colors::White, 0.6f),
             Material::Glowing(Colors::White, {2.6f, 2.7f, 3.0f}),
             Material::Glowing(TuningUiTheme::Accent, {1.7f, 0.6f, 0.06f})})
        .shadowCasting = ShadowCasting::Off;
    for (int side = 0; side < 4; ++side) {
        // The box is centred on the wall's plane and 1.6 thick, so it reaches 0.8 into the room,
        // about as deep as the furniture.
        room.AddChild("Wall", {}, Euler(0.0f, 90.0f * side, 0.0f))
            .Add<BoxCollider>(Vec3(2 * Half, Height, 1.6f), Vec3(0.0f, Height / 2, Half));
    }
    room.Add<BoxCollider>(Vec3(2 * Half, 1.0f, 2 * Half), Axis::Up * Height);
    AddFloor(room);
    AddContactShadow(room);
    AddSign(room);
    return AddLights(room);
}

Object& AddGarageCamera(Object& top, const Object& target, float distance) {
    const Quat view = Euler(9.0f, 212.0f, 0.0f);
    // Stepping back along the view keeps the target in the middle of the picture. A distance of
    // 6.8 with the pitch of 9 degrees puts the eye about 1.06 above the target.
    Object& eye =
        top.AddChild("Main Camera", target.Position() + view * Axis::Back * distance, view);
    eye.SetTag("MainCamera");
    auto& camera = eye.Add<Camera>();
    camera.fieldOfView = 38.0f;
    camera.nearClip = 0.1f;
    camera.farClip = 40.0f;
    camera.clearMode = ClearMode::SolidColor;
    eye.Add<PostLayer>();
    eye.Add<AudioListener>();
    return eye;
}

}  // namespace Tarmavion::Content
