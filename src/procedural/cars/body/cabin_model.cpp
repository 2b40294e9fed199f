/*
 * Builds the inside of one kind of car once, then hangs it on whichever car object AddTo is given.
 * The constructor first fixes the driver's hips and size and the cabin's half width, since seats,
 * dashboard and controls are placed from them, and then merges what doesn't move into one
 * furniture mesh. AddTo adds that mesh as the root, and the moving controls and the instruments
 * become children of it. What the rest of the program needs to move them, such as objects, gauge
 * scales and the driver's points, goes back in a CarModel::Cabin.
 */
#include "procedural/cars/body/cabin_model.h"

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "procedural/cars/body/dial_faces.h"
#include "procedural/cars/body/sculpting.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Color Dash = Color::Hex(0x565961), Dark = Color::Hex(0x303237);
constexpr Color Hole = Color::Hex(0x0C0C0E), Metal = Color::Hex(0xB8BCC4);

// The furniture is drawn up to 24 m away, the steering wheel up to half of that, and the small
// parts only within 3 m.
constexpr float furnitureDistance = 24.0f, controlDistance = 3.0f;  // metres
constexpr float wheelRadius = 0.175f, wheelTilt = 20.0f;
// Used twice: added to the mount it places the glass, and negated it gives the far end of the arm
// that reaches back up towards the mount.
constexpr Vec3 mirrorDrop{0.0f, -0.055f, -0.055f};  // from its mount
// Given from the hips, through At. The turning wheel and the fixed column behind it share this and
// wheelTilt, so they stay in line when either is changed.
constexpr Vec3 wheelOffset{0.0f, 0.375f, 0.4f};
// Each in the frame of its own part, whose origin is where the part is fixed. They shape the
// meshes and are also handed out in CarModel::Cabin, so the two agree.
constexpr Vec3 pedalPad{0.0f, -0.2f, -0.07f}, gearKnob{0.0f, 0.15f, -0.01f};
constexpr Vec2 screenSize{0.21f, 0.115f}, mirrorSize{0.19f, 0.05f};

/// On the dial panel: (x, y, radius), in the order of the faces.
constexpr Vec3 dialPlaces[] = {{-0.066f, 0.0f, 0.058f},
                               {0.066f, 0.0f, 0.058f},
                               {-0.16f, -0.022f, 0.028f},
                               {0.16f, -0.022f, 0.028f}};

/// Matt, since the cabin fills the whole view from the driver's seat.
const MaterialPtr& Cloth() {
    // Made on the first call instead of at program start, then shared by the parts that are given
    // no material of their own.
    static const MaterialPtr cloth = Material::Lit(Colors::White);
    return cloth;
}

// The draw distance set here suits the small parts; callers raise it through the returned
// reference for the furniture and the wheel.
MeshRenderer& AddPart(Object& parent, std::string name, const Pose& pose, MeshPtr mesh,
                      MaterialPtr material = Cloth()) {
    MeshRenderer& part = AddMesh(parent.AddChild(std::move(name), pose.position, pose.rotation),
                                 std::move(mesh), std::move(material));
    part.shadowCasting = ShadowCasting::Off;
    part.maxDrawDistance = controlDistance;
    return part;
}

/// A box whose edges along x are cut off: soft, at a quarter of the triangles of a rounded one.
void AddPad(MeshBuilder& mesh, Vec3 center, Vec3 size, float bevel) {
    // The bevel must stay below half the height and half the depth, or the cuts of neighbouring
    // corners would pass each other.
    const Vec3 half = size / 2.0f;
    std::vector<std::vector<Vec3>> sections;
    for (const float x : {-half.x, half.x}) {
        auto& points = sections.emplace_back();
        for (const Vec2& corner : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
            // Alternate corners swap which cut comes first, so the eight points run round the
            // section without crossing. For a height of 0.13, a depth of 0.5 and a bevel of 0.04,
            // corner (1, 1) gives (0.025, 0.25) and then (0.065, 0.21), and corner (1, -1) goes on
            // from (0.065, -0.21).
            const Vec2 cut = corner.x == corner.y ? Vec2(bevel, 0) : Vec2(0, bevel);
            for (const Vec2& inset : {cut, bevel - cut}) {
                points.push_back(center + Vec3(x, (Vec2(half.y, half.z) - inset) * corner));
            }
        }
    }
    mesh.Loft(sections, {.capStart = true, .capEnd = true});
}

/// About the hips, for a driver of full size.
void AddSeat(MeshBuilder& mesh, Color upholstery, float width) {
    // The cushion and the backrest get a frame each, and both are popped again, so the caller
    // finds its own frame unchanged.
    const Color bolster = Lerp(upholstery, Dark, 0.45f);
    mesh.Push({0.0f, -0.16f, 0.1f}, Euler(-8.0f, 0.0f, 0.0f));
    AddPad(mesh.Paint(bolster), {}, {width, 0.13f, 0.5f}, 0.04f);
    // Being 0.18 narrower, the panel leaves 0.09 of bolster bare on either side. Its top at 0.07
    // stands 0.005 above the pad's at 0.065, so the two surfaces don't coincide.
    mesh.Paint(upholstery).Box({0.0f, 0.06f, 0.0f}, {width - 0.18f, 0.02f, 0.42f}).Pop();
    mesh.Push({0.0f, -0.12f, -0.16f}, Euler(-16.0f, 0.0f, 0.0f));
    mesh.Paint(bolster).RoundedBox({0.0f, 0.3f, 0.0f}, {width, 0.62f, 0.12f}, 0.055f);
    mesh.Paint(upholstery).Box({0.0f, 0.3f, 0.055f}, {width - 0.18f, 0.5f, 0.02f});
    AddPad(mesh, {0.0f, 0.72f, 0.01f}, {0.24f, 0.16f, 0.1f}, 0.03f);
    mesh.Paint(Metal).Box({0.0f, 0.63f, 0.0f}, {0.1f, 0.06f, 0.012f}).Pop();
}

MeshPtr SteeringWheelMesh(Color accent) {
    MeshBuilder mesh;
    mesh.Paint(Dark).Push({}, Euler(90, 0, 0)).Torus({}, wheelRadius, 0.016f, 20, 5).Pop();
    mesh.RoundedBox({0.0f, -0.008f, 0.015f}, {0.125f, 0.1f, 0.06f}, 0.028f);
    // Two wheel radii long, so its ends lie in the middle of the rim's tube. The lower spoke ends
    // 0.1725 from the centre, also within the tube, whose inner side is at 0.159.
    mesh.Paint(Metal.Shaded(0.6f))
        .Box({0.0f, -0.005f, 0.012f}, {2.0f * wheelRadius, 0.04f, 0.016f});
    mesh.Paint(accent).Box({0.0f, -0.11f, 0.012f}, {0.04f, 0.125f, 0.014f});
    mesh.Disc({0.0f, -0.005f, -0.016f}, Axis::Back, 0.017f, 10);
    return mesh.Build();
}

MeshPtr DialFacesMesh() {
    constexpr int sides = 20;
    MeshBuilder mesh;
    // Each dial is a fan of 18 triangles about its first rim point, so it needs no vertex in the
    // middle. The z of a place is the radius, not a depth.
    for (int dial = 0; dial < 4; ++dial) {
        const Vec3 place = dialPlaces[dial];
        const auto first = static_cast<uint32_t>(mesh.VertexCount());
        for (int i = 0; i < sides; ++i) {
            const Vec2 out(std::sin(2.0f * Pi * i / sides), std::cos(2.0f * Pi * i / sides));
            // The faces lie side by side in one texture, a quarter of its width each: dial 1 runs
            // from u = 0.25 to 0.5. Their z of -0.003 is in front of the metal rims, at -0.001,
            // and behind the needles, at -0.006.
            mesh.AddVertex({Vec2(place) + out * place.z, -0.003f}, Axis::Back,
                           {(dial + 0.5f + out.x * 0.5f) / 4.0f, 0.5f + out.y * 0.5f});
            if (i >= 2) mesh.AddFace(first, first + i - 1, first + i);
        }
    }
    return mesh.Build();
}

void AddEngine(MeshBuilder& mesh, const CarSheet& sheet) {
    // With the engine at y = 0.8 and the sill at 0.2, the depth is 0.5, and the dark box is 0.4
    // high, from 0.64 down to 0.24. Its bottom thus stays 0.04 above the sill, which is read at
    // the engine's own z.
    const float depth =
        sheet.cabin.engine.y - sheet.hull.sill.Evaluate(sheet.cabin.engine.z) - 0.1f;
    mesh.Push(sheet.cabin.engine);
    mesh.Paint(Hole).Box({0.0f, -0.16f - (depth - 0.1f) / 2.0f, 0.0f},
                         {2.0f * WellX(sheet) - 0.01f, depth - 0.1f, 0.85f});
    AddPad(mesh.Paint(Color::Hex(0x7C8088)), {0.0f, -0.14f, 0.0f}, {0.54f, 0.2f, 0.48f}, 0.04f);
    for (const float x : {-0.15f, 0.15f}) {
        mesh.Paint(sheet.calipers).Box({x, -0.03f, 0.0f}, {0.13f, 0.05f, 0.42f});
    }
    mesh.Paint(Metal).Cylinder({0.0f, -0.03f, -0.2f}, {0.0f, -0.03f, 0.26f}, 0.035f, 6);
    mesh.Paint(Dash).Box({0.39f, -0.14f, -0.14f}, {0.16f, 0.12f, 0.24f});
    mesh.Paint(Color::Hex(0xD9D6C4)).Box({-0.39f, -0.14f, -0.16f}, {0.13f, 0.1f, 0.15f}).Pop();
}

CarModel::Display AddDisplay(Object& parent, std::string name, const Pose& pose, Vec2 size,
                             MaterialPtr material) {
    MeshRenderer& face = AddPart(parent, std::move(name), pose, QuadMesh(), std::move(material));
    face.Owner().SetLocalScale({size, 1.0f});
    return {face, size};
}

}  // namespace

// The sheet's hips are mirrored in x, so 0.38 there puts the driver at -0.38. The initialisers
// must come before the body, since At and the Add methods called there read hips, scale and
// halfWidth.
CabinModel::CabinModel(const CarSheet& sheet, const Bodywork& bodywork)
    : hips(sheet.cabin.hips * Vec3(-1.0f, 1.0f, 1.0f)),
      scale(sheet.cabin.scale),
      halfWidth(Swept(sheet.hull, {sheet.hull.halfWidth, 0.0f, DashboardZ(sheet.cabin)}).x - 0.1f),
      mirrorPlace{bodywork.mirrorMount + mirrorDrop, Euler(-3.0f, 18.0f, 0.0f)} {
    const CarSetup& setup = sheet.gear.setup;
    // Each of the first two scales ends on a round number with room above the car's limit: 6500
    // rpm gives ceil(6.9), a dial to 7000, but 6700 gives ceil(7.1) and 8000. A top speed of 220
    // gives 240, and 230 gives 280. The order must be that of dialPlaces.
    fullScales = {std::ceil(setup.maxEngineRPM / 1000.0f + 0.4f) * 1000.0f,
                  std::ceil(setup.maxspeed / 40.0f + 0.3f) * 40.0f, setup.fuelTankCapacity, 130.0f};
    const TexturePtr faces = DialFaces(fullScales[0], setup.gearShiftUpRPM, fullScales[1]);
    // Made for each model and not shared as a static, because the texture depends on this car's
    // full scales.
    dialFaces = Material::Glowing(Colors::White, Colors::White.Shaded(0.4f));
    dialFaces->SetTexture("_MainTex", faces);
    dialFaces->SetTexture("_EmissionMap", faces);

    MeshBuilder mesh;
    AddSeats(mesh, sheet);
    AddDashboard(mesh, sheet);
    AddConsole(mesh, sheet.cabin);
    AddEngine(mesh, sheet);
    mesh.Push(mirrorPlace.position, mirrorPlace.rotation).Paint(Dark);
    // A rim of 0.009 shows all round the glass. The housing's front is at z = 0.001, just behind
    // the glass, which AddInstruments puts at 0 in the same pose.
    AddPad(mesh, {0.0f, 0.0f, 0.016f}, {mirrorSize + 0.018f, 0.03f}, 0.009f);
    mesh.Beam({0.0f, 0.0f, 0.02f}, -mirrorDrop, Vec2(0.016f)).Pop();
    furniture = mesh.Build();
    steeringWheel = SteeringWheelMesh(sheet.cabin.accent);
    // Kept out of the furniture because it has a material of its own. The box is already given in
    // the car's frame, so AddInstruments adds it with an empty pose.
    const Vec3 stripPlace(0.0f, At({0.0f, 0.3f, 0.0f}).y, DashboardZ(sheet.cabin) - 0.002f);
    strip = MeshBuilder().Box(stripPlace, {2.0f * halfWidth - 0.06f, 0.006f, 0.01f}).Build();
}

Pose CabinModel::DialPanel() const {
    // Only the place follows the driver's size; the panel and its dials stay as large as they are.
    return {At({0.0f, 0.405f, 0.575f}), Euler(18.0f, 0.0f, 0.0f)};
}

Pose CabinModel::ScreenPlace() const {
    // Multiplying x by 0 moves the screen from the driver's side to the centre line, while height
    // and distance still follow the driver's size.
    return {At({0.0f, 0.4f, 0.565f}) * Vec3(0, 1, 1), Euler(14.0f, 10.0f, 0.0f)};
}

void CabinModel::AddSeats(MeshBuilder& mesh, const CarSheet& sheet) const {
    const CabinLayout& layout = sheet.cabin;
    for (const float side : {-1.0f, 1.0f}) {
        // The hips already lie on the driver's side, so a side of 1 gives the driver's seat and -1
        // the one across from it.
        AddSeat(mesh.Push(hips * Vec3(side, 1, 1), Quat(), Vec3(scale)), layout.upholstery, 0.5f);
        mesh.Pop();
    }
    const float betweenWells = 2.0f * WellX(sheet) - 0.01f;
    if (layout.rearSeats) {
        mesh.Push({0.0f, hips.y, layout.back + 0.3f}, Quat(), Vec3(scale));
        AddPad(mesh.Paint(layout.upholstery), {0, -0.13f, 0.1f}, {betweenWells, 0.16f, 0.46f},
               0.04f);
        mesh.Push({0.0f, -0.1f, -0.13f}, Euler(-16.0f, 0.0f, 0.0f));
        AddPad(mesh, {0.0f, 0.3f, 0.0f}, {betweenWells, 0.62f, 0.13f}, 0.04f);
        mesh.Pop().Pop();
    }
    const float floor = sheet.hull.sill.Evaluate(hips.z) + 0.05f;
    // Fills from the floor up to the given top: a floor at 0.25 and a top at 0.85 make a box 0.6
    // high about 0.55. The second wall below stands at 1.0 from the hips, beyond the pedals at
    // 0.8.
    const auto bulkhead = [&](float z, float top) {
        mesh.Paint(Dark).Box({0.0f, (floor + top) / 2.0f, z}, {betweenWells, top - floor, 0.02f});
    };
    bulkhead(layout.back, DeckHeight(sheet.hull, halfWidth, layout.back));
    bulkhead(At({0.0f, 0.0f, 1.0f}).z, At({0.0f, 0.25f, 0.0f}).y);
}

void CabinModel::AddDashboard(MeshBuilder& mesh, const CarSheet& sheet) const {
    const float z = DashboardZ(sheet.cabin);
    const auto y = [&](float up) { return hips.y + up * scale; };
    std::vector<std::vector<Vec3>> sections;
    // The sections need the same eight points in the same order, since the loft joins them one to
    // one. Each takes the deck's height at its own x, so the top follows the bodywork across the
    // car.
    for (const float share : {-1.0f, -0.85f, -0.45f, 0.0f, 0.45f, 0.85f, 1.0f}) {
        const float x = share * halfWidth, deck = DeckHeight(sheet.hull, x, z + 0.18f) + 0.004f;
        // Where the deck is low the brow gives way: with y(0.42) at 0.82 and the deck at 0.8 it
        // comes down to 0.785. Otherwise it could rise through the deck and fold the section over.
        const float brow = std::min(y(0.42f), deck - 0.015f);
        sections.push_back({{x, y(0.14f), z + 0.4f},
                            {x, y(0.17f), z + 0.07f},
                            {x, y(0.27f), z},
                            {x, brow - 0.025f, z},
                            {x, brow, z + 0.02f},
                            {x, Lerp(brow, deck, 0.7f), z + 0.09f},
                            {x, deck, z + 0.18f},
                            {x, deck - 0.06f, z + 0.3f}});
    }
    mesh.Paint(Dash).Loft(sections, {.capStart = true, .capEnd = true});
    AddPad(mesh.Paint(sheet.cabin.upholstery), {0.0f, y(0.21f), z + 0.07f},
           {2.0f * halfWidth - 0.02f, 0.11f, 0.16f}, 0.04f);
    mesh.Paint(sheet.cabin.accent)
        .Box({0.0f, y(0.28f), z}, {2.0f * halfWidth - 0.04f, 0.028f, 0.01f});
    for (const float x : {0.09f - halfWidth, 0.21f, halfWidth - 0.09f}) {
        mesh.Paint(Hole).Box({x, y(0.35f), z}, {0.11f, 0.05f, 0.012f});
        for (const float slat : {-0.012f, 0.0f, 0.012f}) {
            // Deeper than the hole's box by 0.006, so the slats stand out 0.003 in front of it.
            mesh.Paint(Metal.Shaded(0.6f)).Box({x, y(0.35f) + slat, z}, {0.1f, 0.003f, 0.018f});
        }
    }

    mesh.Push(DialPanel().position, DialPanel().rotation);
    AddPad(mesh.Paint(Dark), {0.0f, 0.0f, 0.09f}, {0.42f, 0.155f, 0.18f}, 0.02f);
    AddPad(mesh.Paint(Dash), {0.0f, 0.082f, 0.075f}, {0.43f, 0.024f, 0.23f}, 0.008f);
    for (const Vec3& dial : dialPlaces) {
        mesh.Paint(Metal).Disc({dial.x, dial.y, -0.001f}, Axis::Back, dial.z + 0.004f, 20);
    }
    mesh.Pop().Push(ScreenPlace().position, ScreenPlace().rotation).Paint(Dark);
    AddPad(mesh, {0.0f, 0.0f, 0.031f}, {screenSize + 0.024f, 0.06f}, 0.01f);
    mesh.Pop();
    // The same frame as the turning wheel gets in AddControls, so the column runs along the
    // wheel's axis.
    mesh.Push(At(wheelOffset), Euler(wheelTilt, 0.0f, 0.0f));
    mesh.Cone({0.0f, -0.01f, 0.03f}, {0.0f, -0.02f, 0.28f}, 0.035f, 0.05f, 8).Pop();
}

void CabinModel::AddConsole(MeshBuilder& mesh, const CabinLayout& layout) const {
    // On the centre line at the height of the hips. The screen panel's frame nests inside this
    // one, hence the two Pops at the end.
    mesh.Push({0.0f, hips.y, hips.z}, Quat(), Vec3(scale));
    AddPad(mesh.Paint(Dash), {0.0f, -0.1f, 0.25f}, {0.2f, 0.24f, 1.0f}, 0.03f);
    mesh.Paint(layout.upholstery).Box({0.0f, 0.03f, -0.14f}, {0.16f, 0.05f, 0.2f});
    mesh.Paint(Hole).Cone({0.0f, 0.02f, 0.36f}, {0.0f, 0.07f, 0.36f}, 0.055f, 0.015f, 8);
    mesh.Push({0.0f, 0.14f, 0.6f}, Euler(16.0f, 0.0f, 0.0f));
    mesh.Paint(Dark).Box({0.0f, 0.0f, 0.04f}, {0.22f, 0.28f, 0.12f});
    for (const float x : {-0.065f, 0.0f, 0.065f}) {
        mesh.Paint(Metal).Cylinder({x, 0.07f, -0.02f}, {x, 0.07f, -0.036f}, 0.018f, 8);
    }
    mesh.Pop().Pop();
}

void CabinModel::AddControls(CarModel::Cabin& cabin) const {
    // These four meshes don't depend on the car, so one of each serves all models.
    static const MeshPtr pedal = MeshBuilder()
                                     .Paint(Dark)
                                     .Beam({}, pedalPad, Vec2(0.016f))
                                     .Paint(Metal)
                                     .Box(pedalPad, {0.055f, 0.08f, 0.02f})
                                     .Build();
    static const MeshPtr paddle = MeshBuilder()
                                      .Paint(Metal.Shaded(0.6f))
                                      .Box({0.065f, 0, 0}, {0.026f, 0.075f, 0.005f})
                                      .Build();
    static const MeshPtr gearLever = MeshBuilder()
                                         .Paint(Metal)
                                         .Cylinder({}, gearKnob, 0.008f, 6, false)
                                         .Paint(Dark)
                                         .Sphere(gearKnob, 0.026f, 8)
                                         .Build();
    static const MeshPtr handbrake =
        MeshBuilder().Paint(Dark).Cylinder({}, {0.0f, 0.03f, 0.22f}, 0.016f, 6).Build();

    Object& root = *cabin.root;
    MeshRenderer& wheel =
        AddPart(root, "SteeringWheel", {At(wheelOffset), Euler(wheelTilt, 0, 0)}, steeringWheel);
    wheel.maxDrawDistance = furnitureDistance / 2.0f;
    cabin.steeringWheel = wheel.Owner();
    cabin.steeringWheelRadius = wheelRadius;
    // One mesh serves both sides: half a turn about z sends its blade from x = 0.065 to -0.065, so
    // each paddle reaches 0.148 from the wheel's centre. As children of the wheel they turn with
    // it.
    cabin.leftPaddle =
        AddPart(wheel.Owner(), "Left Paddle", {{-0.07f, 0, 0.045f}, Euler(0, 0, 180)}, paddle)
            .Owner();
    cabin.rightPaddle =
        AddPart(wheel.Owner(), "Right Paddle", {{0.07f, 0, 0.045f}, {}}, paddle).Owner();

    // The lift and the pad's offset are added outside At and so aren't scaled, just as the pedal
    // mesh isn't; only the spot for the feet follows the driver's size.
    const auto hang = [&](const char* name, float x) -> Object& {
        return AddPart(root, name, {At({x, 0.0f, 0.8f}) + Axis::Up * 0.14f - Flat(pedalPad), {}},
                       pedal)
            .Owner();
    };
    cabin.gasPedal = hang("Gas Pedal", 0.15f);
    cabin.brakePedal = hang("Brake Pedal", 0.03f);
    cabin.clutchPedal = hang("Clutch Pedal", -0.1f);
    cabin.pedalPad = pedalPad;

    // Gives the same points as the frame in AddConsole, so the gear lever at 0.36 rises out of the
    // cone there.
    const auto onConsole = [&](float z) { return Pose{At({0, 0.025f, z}) * Vec3(0, 1, 1), {}}; };
    cabin.gearLever = AddPart(root, "Gear Lever", onConsole(0.36f), gearLever).Owner();
    cabin.gearKnob = gearKnob;
    cabin.handbrakeLever = AddPart(root, "Handbrake Lever", onConsole(0.0f), handbrake).Owner();
}

void CabinModel::AddInstruments(CarModel::Cabin& cabin) const {
    static const MeshPtr faces = DialFacesMesh();
    // Drawn for a dial of radius 1 and scaled to each dial below: on a radius of 0.058 the tip at
    // 0.92 comes to about 0.053.
    static const MeshPtr needle =
        MeshBuilder()
            .Paint(Color::Hex(0xFF4A2A))
            .Triangle({-0.06f, -0.2f, 0}, {0, 0.92f, 0}, {0.06f, -0.2f, 0})
            .Paint(Dash)
            .Disc({0.0f, 0.0f, -0.02f}, Axis::Back, 0.14f, 8)
            .Build();
    static const MaterialPtr lit = Material::Unlit(Colors::White);
    static const MaterialPtr dark = Material::Glowing(Color::Hex(0x0A0D12), Colors::Black);
    static const MaterialPtr silvered = Material::Lit(Color::Hex(0x8C98A4), 0.95f, 1.0f);

    Object& root = *cabin.root;
    // Has to come before the needles, which are added as children of this object.
    cabin.dialFaces = AddPart(root, "Dials", DialPanel(), faces, dialFaces);
    const auto dial = [&](const char* name, int index) {
        const Vec3 place = dialPlaces[index];
        const Pose rest{{place.x, place.y, -0.006f}, Euler(0.0f, 0.0f, DialSweep / 2.0f)};
        Object& pointer = AddPart(cabin.dialFaces->Owner(), name, rest, needle, lit).Owner();
        pointer.SetLocalScale(Vec3(place.z));
        // The last value is the angle for one unit of the reading, so a full scale covers the
        // whole sweep whatever its range.
        return CarModel::Dial{pointer, fullScales[index], DialSweep / fullScales[index]};
    };
    cabin.tachometer = dial("Tachometer Needle", 0);
    cabin.speedometer = dial("Speedometer Needle", 1);
    cabin.fuelGauge = dial("Fuel Needle", 2);
    cabin.heatGauge = dial("Heat Needle", 3);
    cabin.ambientStrip = AddPart(root, "Ambient Strip", {}, strip, dark);
    cabin.screen = AddDisplay(root, "Screen", ScreenPlace(), screenSize, dark);
    cabin.mirror = AddDisplay(root, "Mirror Glass", mirrorPlace, mirrorSize, silvered);
}

CarModel::Cabin CabinModel::AddTo(Object& car) const {
    MeshRenderer& fixed = AddPart(car, "Cabin", {}, furniture);
    fixed.maxDrawDistance = furnitureDistance;

    CarModel::Cabin cabin;
    // Must be set before the two calls below, since both hang their parts on the root.
    cabin.root = fixed.Owner();
    cabin.driverHips = hips;
    cabin.driverScale = scale;
    cabin.driverEyes = At({0.0f, 0.72f, -0.03f});
    AddControls(cabin);
    AddInstruments(cabin);
    return cabin;
}

}  // namespace Tarmavion::Content
