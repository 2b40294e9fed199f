#include "modes/drag/kit/drag_strip_kit.h"

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "modes/drag/drag_display_mirror.h"
#include "modes/drag/drag_glyph_atlas.h"
#include "modes/drag/drag_strip_controller.h"
#include "modes/drag/drag_strip_sensor.h"
#include "modes/drag/drag_texture_display.h"
#include "procedural/sounds/sounds.h"
#include "shell/city_map.h"
#include "vehicle_sim/core/settings.h"

namespace Tarmavion::Content {

using namespace engine;
using DragRacing::DragStripController;
using DragRacing::DragStripSensor;
using DragRacing::DragTextureDisplay;
using DragRacing::SensorKind;

namespace {

// The arena's own layout, in its axes: the lanes run toward +z with their middles 4 m either side
// of the centre line, and the start line lies 60 m into the arena.
constexpr float StagingLength = 60.0f;
constexpr float DragLength = 402.0f;
constexpr float LaneMiddle = 4.0f;
constexpr float SensorWidth = 6.0f;  ///< leaves a metre to the centre line
constexpr float TreeSetBack = 5.0f;  ///< metres past the start line
constexpr float BoardsPastFinish = 45.0f;
constexpr float LampDrawDistance = 250.0f;  ///< metres; beyond it a lamp is a speck
constexpr float BoardDrawDistance = 400.0f;
constexpr float TreeScale = 1.3f;  ///< big enough to read from a car at the line

const Color Housing = Color::Hex(0x15181B);
const Color Metal = Color::Hex(0x6C7378);

/// Where the lanes begin and end, along the arena.
struct Lines {
    float start = 0.0f, finish = 0.0f;
};

struct Lamps {
    MaterialPtr off, white, amber, green, red;
};

Lamps MakeLamps() {
    return {Material::Lit(Color::Hex(0x23272A), 0.75f),
            Material::Glowing(Color::Hex(0xFFF6DC), Color::Hex(0xFFF1CF) * 3.0f),
            Material::Glowing(Color::Hex(0xFFB21E), Color::Hex(0xFFA010) * 3.5f),
            Material::Glowing(Color::Hex(0x37F46B), Color::Hex(0x20F060) * 3.5f),
            Material::Glowing(Color::Hex(0xFF2A1E), Color::Hex(0xFF1A10) * 3.5f)};
}

/// A trigger box across one lane, `from` to `to` metres along the arena.
DragStripSensor& AddSensor(Object& strip, DragStripController& controller, int lane,
                           SensorKind kind, float from, float to) {
    static constexpr const char* Names[] = {"Pre-Stage", "Stage", "Start", "Finish"};
    const float x = (lane == 0 ? -1.0f : 1.0f) * LaneMiddle;
    Object& box =
        strip.AddChild(std::string(Names[static_cast<int>(kind)]) + " " + std::to_string(lane + 1),
                       {x, 1.0f, (from + to) / 2});
    box.SetLayer(Layers::IgnoreRaycast);
    box.Add<BoxCollider>(Vec3(SensorWidth, 2.0f, to - from));
    return box.AddWith<DragStripSensor>([&](DragStripSensor& sensor) {
        sensor.controller = controller;
        sensor.laneIndex = lane;
        sensor.kind = kind;
    });
}

/// The lens meshes made in this run, by radius.
struct Lenses {
    std::map<float, MeshPtr> bySize;
};

/// Every lamp of a size shares its mesh, so the lamps that show one colour draw together.
const MeshPtr& Lens(float radius) {
    auto& lenses = PerRun<Lenses>().bySize;
    MeshPtr& lens = lenses[radius];
    if (!lens) lens = MeshBuilder().Paint(Colors::White).Sphere({}, radius, 14).Build();
    return lens;
}

/// One round lamp facing the staging cars; its hood goes into the tree's near frame.
Ref<Renderer> AddLamp(Object& tree, MeshBuilder& hoods, const std::string& name, Vec3 at,
                      float radius, const MaterialPtr& off) {
    MeshBuilder hood;
    hood.Paint(Housing)
        .Cylinder(at + Vec3(0, 0, 0.02f), at + Vec3(0, 0, -0.09f), radius + 0.025f, 16, false)
        .AddBackFaces()
        .Box(at + Vec3(0, radius + 0.02f, -0.11f), {2 * radius + 0.08f, 0.02f, 0.14f});
    hoods.Append(hood);

    MeshRenderer& lamp = AddMesh(tree.AddChild(name, at + Vec3(0, 0, 0.02f)), Lens(radius), off);
    lamp.maxDrawDistance = LampDrawDistance;
    return &lamp;
}

/// A board's lit face: one quad that shows the whole board picture, seen from -z, or from +z when
/// `back`.
MeshRenderer& AddFace(Object& parent, const std::string& name, Vec3 middle, Vec2 size, bool back) {
    const float side = back ? -1.0f : 1.0f;
    const Vec3 right(side * size.x / 2, 0, 0), up(0, size.y / 2, 0);
    MeshBuilder quad;
    quad.Paint(Colors::White)
        .Quad(middle - right - up, middle - right + up, middle + right + up, middle + right - up);
    // Brighter than white, so the lit dots bloom a little.
    MeshRenderer& face =
        AddMesh(parent.AddChild(name), quad.Build(), Material::Unlit(Color(2.0f, 2.0f, 2.0f)));
    face.maxDrawDistance = BoardDrawDistance;
    return face;
}

DragTextureDisplay& AddBoard(MeshRenderer& face, const std::string& heading) {
    return face.Owner().AddWith<DragTextureDisplay>([&](DragTextureDisplay& board) {
        board.glyphAtlas = DragRacing::DragGlyphAtlas();
        board.faceRenderer = face;
        board.heading = heading;
    });
}

/// The start tree on the centre line: a column of seven lamps for each lane and the countdown
/// board on top, shown on both faces.
void AddTree(Object& strip, DragStripController& controller, const Lamps& lamps, float z) {
    Object& tree = strip.AddChild("Start Tree", {0, 0, z});
    tree.SetLocalScale(Vec3(TreeScale));
    MeshBuilder frame;
    frame.Paint(Metal).Cylinder({0, 0, 0}, {0, 0.7f, 0}, 0.09f, 10);
    frame.Paint(Housing)
        .RoundedBox({0, 0.02f, 0}, {0.7f, 0.04f, 0.7f}, 0.01f)
        .RoundedBox({0, 1.75f, 0.05f}, {0.76f, 2.1f, 0.18f}, 0.03f, 2)
        .Box({0, 2.84f, 0.05f}, {0.12f, 0.1f, 0.12f})
        .RoundedBox({0, 3.4f, 0.05f}, {2.5f, 1.06f, 0.22f}, 0.03f, 2);
    frame.Paint(Color::Hex(0xE8C21F)).Box({0, 0.72f, 0.05f}, {0.8f, 0.06f, 0.2f});
    tree.Add<BoxCollider>(Vec3(0.8f, 2.8f, 0.8f), Vec3(0, 1.4f, 0));
    MeshBuilder hoods;

    for (int lane = 0; lane < 2; ++lane) {
        DragStripController::Lane& wiring = controller.lanes[static_cast<std::size_t>(lane)];
        const float x = (lane == 0 ? -1.0f : 1.0f) * 0.19f;
        const float face = -0.05f;
        const std::string prefix = "Lane " + std::to_string(lane + 1) + " ";
        wiring.preStageLamp =
            AddLamp(tree, hoods, prefix + "Pre-Stage", {x, 2.65f, face}, 0.06f, lamps.off);
        wiring.stageLamp =
            AddLamp(tree, hoods, prefix + "Stage", {x, 2.48f, face}, 0.06f, lamps.off);
        for (int j = 0; j < 3; ++j) {
            wiring.amberLamps.push_back(AddLamp(tree, hoods,
                                                prefix + "Amber " + std::to_string(j + 1),
                                                {x, 2.22f - 0.29f * j, face}, 0.12f, lamps.off));
        }
        wiring.greenLamp =
            AddLamp(tree, hoods, prefix + "Green", {x, 1.26f, face}, 0.12f, lamps.off);
        wiring.redLamp = AddLamp(tree, hoods, prefix + "Red", {x, 0.97f, face}, 0.12f, lamps.off);
    }
    // Far off, the hoods are specks that cost more triangles than the rest of the frame.
    const MaterialPtr painted = Material::Lit(Colors::White, 0.35f);
    MeshRenderer& farFrame = AddMesh(tree.AddChild("Frame Far"), frame.Build(), painted);
    farFrame.minDrawDistance = LampDrawDistance;
    frame.Append(hoods);
    AddMesh(tree.AddChild("Frame"), frame.Build(), painted).maxDrawDistance = LampDrawDistance;

    MeshRenderer& front = AddFace(tree, "Countdown", {0, 3.4f, -0.065f}, {2.35f, 0.88f}, false);
    MeshRenderer& back = AddFace(tree, "Countdown Back", {0, 3.4f, 0.165f}, {2.35f, 0.88f}, true);
    DragTextureDisplay& board = AddBoard(front, "");
    controller.countdownDisplay = board;
    tree.AddWith<DragRacing::DragDisplayMirror>([&](DragRacing::DragDisplayMirror& mirror) {
        mirror.source = board;
        mirror.target = AddBoard(back, "");
    });
}

/// The gantry past the finish line with each lane's time over its lane, read while braking.
void AddLaneBoards(Object& strip, DragStripController& controller, float z) {
    Object& gantry = strip.AddChild("Time Boards", {0, 0, z});
    MeshBuilder frame;
    frame.Paint(Metal);
    for (float x : {-10.6f, 10.6f}) frame.Box({x, 3.6f, 0}, {0.35f, 7.2f, 0.35f});
    frame.Box({0, 7.0f, 0}, {21.6f, 0.4f, 0.4f});
    frame.Paint(Housing);
    for (float x : {-LaneMiddle, LaneMiddle})
        frame.RoundedBox({x, 5.7f, 0}, {4.8f, 1.95f, 0.3f}, 0.04f);
    AddMesh(gantry.AddChild("Frame"), frame.Build(), Material::Lit(Colors::White, 0.35f));
    for (float x : {-10.6f, 10.6f})
        gantry.AddChild("Post", {x, 3.6f, 0}).Add<BoxCollider>(Vec3(0.35f, 7.2f, 0.35f));

    static constexpr const char* Headings[] = {"LANE 1", "LANE 2"};
    for (int lane = 0; lane < 2; ++lane) {
        const float x = (lane == 0 ? -1.0f : 1.0f) * LaneMiddle;
        MeshRenderer& face = AddFace(gantry, std::string(Headings[lane]) + " Board",
                                     {x, 5.7f, -0.16f}, {4.5f, 1.69f}, false);
        controller.lanes[static_cast<std::size_t>(lane)].resultDisplay =
            AddBoard(face, Headings[lane]);
    }
}

void Wire(Object& strip, DragStripController& controller, Lines lines) {
    const Lamps lamps = MakeLamps();
    controller.lampOff = lamps.off;
    controller.whiteOn = lamps.white;
    controller.amberOn = lamps.amber;
    controller.greenOn = lamps.green;
    controller.redOn = lamps.red;

    for (int lane = 0; lane < 2; ++lane) {
        DragStripController::Lane& wiring = controller.lanes[static_cast<std::size_t>(lane)];
        // A car's nose in the stage box stands clear of the start box, 0.4 m on.
        wiring.preStage = AddSensor(strip, controller, lane, SensorKind::PreStage,
                                    lines.start - 3.2f, lines.start - 1.4f);
        wiring.stage = AddSensor(strip, controller, lane, SensorKind::Stage, lines.start - 1.4f,
                                 lines.start - 0.2f);
        AddSensor(strip, controller, lane, SensorKind::Start, lines.start + 0.2f,
                  lines.start + 1.2f);
        AddSensor(strip, controller, lane, SensorKind::Finish, lines.finish, lines.finish + 1.0f);
    }
    AddTree(strip, controller, lamps, lines.start + TreeSetBack);
    AddLaneBoards(strip, controller, lines.finish + BoardsPastFinish);

    auto& speaker =
        strip.AddChild("Speaker", {0, 3.0f, lines.start + TreeSetBack}).Add<AudioSource>();
    speaker.output = Traxvel_Settings::Instance().audioMixer;
    speaker.spatialBlend = 0.85f;
    speaker.minDistance = 12.0f;
    speaker.maxDistance = 220.0f;
    controller.speaker = speaker;
    controller.countdownSound = Sounds::DragCountdown();
    controller.startSound = Sounds::DragStart();
}

}  // namespace

void AddDragStripKit(Object& top, const CityMap& map) {
    const CityPlace* arena = map.FindPlace("drag_arena");
    if (!arena) return;
    Object& strip = top.AddChild("Drag Strip", arena->pose.position, arena->pose.rotation);
    const float start = StagingLength - arena->size.y / 2;
    strip.AddWith<DragStripController>([&](DragStripController& controller) {
        Wire(strip, controller, {start, start + DragLength});
    });
}

}  // namespace Tarmavion::Content
