/*
 * Builds course pieces by hanging objects, colliders, bodies and effects under a course object,
 * and hands each finished piece to the level. Smashable structures share one path: a builder adds
 * kinematic parts through `AddPart`, then `Finish` adds the breakable, its burst and its entry in
 * the level. Mannequins, ramps and rings go into lists of their own, while the start and finish
 * fill single fields. Meshes in function-local statics are built on first use and shared by later
 * pieces, so they must not depend on a builder's arguments.
 */
#include "modes/crush/kit/crush_course_kit.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "modes/crush/crush_air_ring.h"
#include "modes/crush/crush_boost_effect.h"
#include "modes/crush/crush_boost_ramp.h"
#include "modes/crush/crush_breakable.h"
#include "modes/crush/crush_destruction_effect.h"
#include "modes/crush/crush_level.h"
#include "modes/crush/crush_ragdoll.h"
#include "modes/crush/crush_wood_plank.h"
#include "procedural/city/kit/palette.h"
#include "procedural/sounds/sounds.h"

namespace Tarmavion::Content::CrushKit {

using namespace engine;
namespace Palette = City::Palette;

namespace {

// The collision wedge, the drawn ramp, the launch line and the ring's place all derive from these
// sizes in metres. `LaunchPeak` is a fixed figure and does not follow them.
constexpr float RampLength = 7.0f;
constexpr float RampHeight = 0.9f;
constexpr float RampWidth = 4.4f;
/// Where a launch at full speed peaks, from the ramp's top edge: 26 m/s on, 6.2 m/s up.
constexpr Vec3 LaunchPeak{0.0f, 1.96f, 16.4f};
/// The car's centre of mass stands about this high over the ramp's edge as it leaves it.
constexpr float CentreOfMassHeight = 0.55f;
/// m across the lot: a gate that a car weaving between targets can still take.
constexpr float FinishWidth = 20.0f;

MaterialPtr Painted() {
    static const MaterialPtr material = Material::Lit(Colors::White, 0.25f);
    return material;
}

/// Crates and boards: grained, and each copy shaded after its own seed. Each one is then a draw
/// of its own, so bricks and barrels, which their two tones of mesh vary enough, keep `Painted`.
const MaterialPtr& Wooden() {
    static const MaterialPtr material = [] {
        MaterialPtr wood = Material::Create("SeededSurface");
        wood->SetFloat("_Glossiness", 0.25f);
        return wood;
    }();
    return material;
}

MaterialPtr Glowing(Color color) {
    return Material::Glowing(Colors::White, color);
}

/// A box-shaped part of `size`, kinematic until its structure is hit.
RigidBody& AddPart(Object& parent, std::string name, Vec3 at, Vec3 size, float mass,
                   const MeshPtr& mesh, const MaterialPtr& look = Wooden(), Quat rotation = {}) {
    // `at` is the part's centre in the parent's axes, since mesh and collider are both centred on
    // the object.
    Object& part = parent.AddChild(std::move(name), at);
    part.SetLocalRotation(rotation);
    AddMesh(part, mesh, look);
    part.Add<BoxCollider>(size);
    RigidBody& body = part.Add<RigidBody>(mass);
    // A kinematic body ignores gravity and contact forces, so the small gaps that the builders
    // leave between parts do not close before a hit.
    body.SetKinematic(true);
    return body;
}

// Bands of `trim` run round the top and bottom, 8 % of the shortest side thick: about 0.078 m on a
// 0.98 m crate. They reach 5 mm past the sides so as not to share a plane with them.
MeshPtr BoxMesh(Vec3 size, Color color, Color trim) {
    MeshBuilder mesh;
    mesh.Paint(color).Box({}, size);
    const float t = std::min({size.x, size.y, size.z}) * 0.08f;
    mesh.Paint(trim)
        .Box({0, size.y / 2 - t / 2, 0}, {size.x + 0.01f, t, size.z + 0.01f})
        .Box({0, -size.y / 2 + t / 2, 0}, {size.x + 0.01f, t, size.z + 0.01f});
    return mesh.Build();
}

// Takes `tone` modulo 3. It must not be negative, as a negative remainder would become a huge
// index in the cast; callers pass running counts from zero.
const MeshPtr& CrateMesh(int tone) {
    static const std::array<MeshPtr, 3> meshes{
        BoxMesh(Vec3(0.98f), Palette::Wood, Palette::Bark),
        BoxMesh(Vec3(0.98f), Palette::Wood.Shaded(1.15f), Palette::Bark),
        BoxMesh(Vec3(0.98f), Palette::Sand.Shaded(0.9f), Palette::Bark)};
    return meshes[static_cast<std::size_t>(tone % 3)];
}

// Builders call this after their last `AddPart`, so that the parts already hang under `structure`
// when `CollectPhysicsParts` runs.
CrushBreakable& Finish(Object& structure, CrushLevel& level, std::vector<AudioClipPtr> sounds,
                       float pitch) {
    auto& target = structure.Add<CrushBreakable>();
    target.impactSounds = std::move(sounds);
    target.impactPitch = pitch;
    target.destructionEffect = AddDestructionBurst(structure);
    target.CollectPhysicsParts();
    level.structures.emplace_back(target);
    return target;
}

}  // namespace

CrushDestructionEffect& AddDestructionBurst(Object& structure) {
    Object& effect = structure.AddChild("Burst");
    const auto shot = [&](const char* name) -> ParticleSystem& {
        ParticleSystem& particles = effect.AddChild(name).Add<ParticleSystem>();
        // With no start on enable, no loop and a rate of zero, neither system emits of its own
        // accord.
        particles.playOnEnable = false;
        particles.loop = false;
        particles.emissionRate = 0.0f;
        particles.shape = ParticleSystem::Shape::Cone;
        particles.coneAngle = 35.0f;
        particles.shapeRadius = 0.4f;
        return particles;
    };
    ParticleSystem& dust = shot("Dust");
    dust.maxParticles = 60;
    dust.startColor = Color::Hex(0xCDBFA6, 0.55f);
    dust.startLifetime = 1.6f;
    dust.startSpeed = 2.5f;
    dust.startSize = 0.7f;
    dust.endSizeScale = 3.5f;
    dust.gravityScale = -0.1f;
    dust.drag = 2.5f;
    dust.fadeIn = 0.1f;
    dust.maxSpin = 40.0f;
    ParticleSystem& chips = shot("Chips");
    chips.maxParticles = 40;
    chips.startColor = Palette::Wood;
    chips.endTint = Color(1, 1, 1, 0);
    // Short-lived and slowed, so that they settle before they would reach the paving.
    chips.startLifetime = 0.7f;
    chips.startSpeed = 4.5f;
    chips.startSize = 0.12f;
    chips.variation = 0.5f;
    chips.gravityScale = 0.8f;
    chips.drag = 1.5f;
    chips.maxSpin = 360.0f;
    auto& burst = effect.Add<CrushDestructionEffect>();
    burst.dust = dust;
    burst.chips = chips;
    return burst;
}

// Each row has one crate fewer than the row below and is centred, which shifts it by half a pitch.
// A `base` of 4 gives 4 + 3 + 2 + 1 = 10 crates, the lowest at x = -1.53, -0.51, 0.51 and 1.53. A
// `base` of 0 still enters a structure, with no crates.
void AddCrateStack(Object& course, CrushLevel& level, Vec3 at, int base) {
    Object& stack = course.AddChild("Crate Stack", at);
    int n = 0;
    for (int row = 0; row < base; ++row) {
        const int count = base - row;
        for (int i = 0; i < count; ++i, ++n) {
            // The pitch leaves 4 cm between neighbours and 2 cm between rows, so that colliders do
            // not start out overlapping.
            const Vec3 place{(i - (count - 1) / 2.0f) * 1.02f, 0.5f + row * 1.0f, 0.0f};
            // The yaw steps from -4 to 4 degrees and starts over after nine crates: crate 0 gets
            // -4, crate 1 gets -3, crate 9 gets -4 again. It depends on `n` alone, so a stack
            // looks the same on each build.
            AddPart(stack, "Crate", place, Vec3(0.98f), 40.0f, CrateMesh(n * 7 + row), Wooden(),
                    AngleAxis(static_cast<float>((n * 37) % 9 - 4), Axis::Up));
        }
    }
    Finish(stack, level, Sounds::WoodImpacts(), 1.0f);
}

// Odd rows are one brick shorter and shifted by half a pitch, so that upright joints do not line
// up. With `width` 6, even rows have centres from x = -3 to 3 and odd rows from -2.4 to 2.4; three
// rows take 6 + 5 + 6 = 17 bricks.
void AddBrickWall(Object& course, CrushLevel& level, Vec3 at, int width, int height) {
    static const Vec3 brick{1.18f, 0.58f, 0.5f};
    static const std::array<MeshPtr, 2> meshes{
        BoxMesh(brick, Palette::Red.Shaded(0.9f), Palette::Stone),
        BoxMesh(brick, Palette::Red.Shaded(1.05f), Palette::Stone)};
    Object& wall = course.AddChild("Brick Wall", at);
    for (int row = 0; row < height; ++row) {
        const float shift = row % 2 ? 0.6f : 0.0f;
        const int count = row % 2 ? width - 1 : width;
        for (int i = 0; i < count; ++i) {
            // Both kinds of row are centred by `width`; `shift` then makes up for the missing
            // brick. Bricks stand 2 cm apart both ways.
            const Vec3 place{(i - (width - 1) / 2.0f) * 1.2f + shift, 0.3f + row * 0.6f, 0.0f};
            AddPart(wall, "Brick", place, brick, 30.0f, meshes[(i + row) % 2], Painted());
        }
    }
    Finish(wall, level, Sounds::Crashes(), 0.8f);
}

// Each board holds two bodies, a fixed joint between them and a `CrushWoodPlank` that refers to
// all three. Sixteen boards have their centres from x = -2.7 to 2.7.
void AddPalisade(Object& course, CrushLevel& level, Vec3 at, int boards) {
    static const Vec3 half{0.32f, 0.78f, 0.12f};
    static const std::array<MeshPtr, 2> meshes{
        BoxMesh(half, Palette::Wood.Shaded(0.85f), Palette::Bark),
        BoxMesh(half, Palette::Wood.Shaded(1.1f), Palette::Bark)};
    Object& fence = course.AddChild("Palisade", at);
    CrushBreakable* structure = nullptr;
    // The planks are made before the breakable that lists them, so their addresses wait here until
    // `Finish` returns it.
    std::vector<CrushWoodPlank*> planks;
    for (int i = 0; i < boards; ++i) {
        Object& board = fence.AddChild("Board", {(i - (boards - 1) / 2.0f) * 0.36f, 0, 0});
        // The lower half ends at 0.79 m and the upper one starts at 0.80 m, so the two do not
        // overlap.
        RigidBody& lower =
            AddPart(board, "Lower", {0, 0.4f, 0}, half, 12.0f, meshes[static_cast<size_t>(i % 2)]);
        RigidBody& upper = AddPart(board, "Upper", {0, 1.19f, 0}, half, 10.0f,
                                   meshes[static_cast<size_t>((i + 1) % 2)]);
        auto& joint = lower.Owner().Add<FixedJoint>();
        joint.connectedBody = upper;
        auto& plank = board.Add<CrushWoodPlank>();
        plank.firstHalf = lower;
        plank.secondHalf = upper;
        plank.connection = joint;
        planks.push_back(&plank);
    }
    structure = &Finish(fence, level, Sounds::WoodImpacts(), 1.15f);
    for (CrushWoodPlank* plank : planks) structure->woodPlanks.emplace_back(*plank);
}

// Each floor has four parts, and an odd `floor + i` makes a barrel. Barrels therefore fill the +x
// side on even floors and the -x side on odd ones, which puts boxes over barrels and barrels over
// boxes.
void AddTower(Object& course, CrushLevel& level, Vec3 at, int floors) {
    static const MeshPtr barrel = [] {
        MeshBuilder mesh;
        mesh.Paint(Palette::Blue).Cylinder({0, -0.45f, 0}, {0, 0.45f, 0}, 0.4f, 14);
        mesh.Paint(Palette::Steel)
            .Cylinder({0, 0.15f, 0}, {0, 0.22f, 0}, 0.41f, 14)
            .Cylinder({0, -0.22f, 0}, {0, -0.15f, 0}, 0.41f, 14);
        return mesh.Build();
    }();
    Object& tower = course.AddChild("Tower", at);
    int n = 0;
    for (int floor = 0; floor < floors; ++floor) {
        for (int i = 0; i < 4; ++i, ++n) {
            // `i % 2` picks the side in x and the whole-number `i / 2` the row in z, so changing
            // either operand to a float would break the grid.
            const Vec3 place{(i % 2 - 0.5f) * 0.92f, 0.46f + floor * 0.93f, (i / 2 - 0.5f) * 0.92f};
            if ((floor + i) % 2) {
                // The barrel is drawn round but collides as an upright box.
                AddPart(tower, "Barrel", place, {0.8f, 0.9f, 0.8f}, 35.0f, barrel, Painted());
            } else {
                AddPart(tower, "Box", place, Vec3(0.88f), 30.0f, CrateMesh(n));
            }
        }
    }
    Finish(tower, level, Sounds::Crashes(), 1.1f);
}

// Joins two bodies at the hip under one root. It does not go through `Finish`: the figure is
// entered in `level.mannequins` rather than among the structures, and gets no burst here.
void AddMannequin(Object& course, CrushLevel& level, Vec3 at, float yaw) {
    static const MeshPtr legsMesh = [] {
        MeshBuilder mesh;
        mesh.Paint(Palette::Navy)
            .Box({-0.1f, 0, 0}, {0.16f, 0.9f, 0.22f})
            .Box({0.1f, 0, 0}, {0.16f, 0.9f, 0.22f});
        mesh.Paint(Palette::Black).Box({0, -0.42f, 0.04f}, {0.4f, 0.08f, 0.3f});
        return mesh.Build();
    }();
    // Head and arms belong to the torso's mesh and move with it. The black bands stand just proud
    // of the face at z = 0.13, so the front is +z and the default yaw of 180 turns it towards -z.
    static const MeshPtr torsoMesh = [] {
        MeshBuilder mesh;
        mesh.Paint(Palette::Yellow).RoundedBox({}, {0.46f, 0.62f, 0.26f}, 0.06f, 2);
        mesh.Paint(Palette::Black)
            .Box({0, 0.05f, 0.131f}, {0.3f, 0.06f, 0.01f})
            .Box({0, -0.12f, 0.131f}, {0.3f, 0.06f, 0.01f});
        mesh.Paint(Palette::Stone)
            .Capsule({-0.3f, 0.24f, 0}, {-0.34f, -0.22f, 0.05f}, 0.07f, 8)
            .Capsule({0.3f, 0.24f, 0}, {0.34f, -0.22f, 0.05f}, 0.07f, 8)
            .Cylinder({0, 0.31f, 0}, {0, 0.4f, 0}, 0.06f, 8)
            .Sphere({0, 0.53f, 0}, 0.14f, 12);
        return mesh.Build();
    }();
    Object& root = course.AddChild("Mannequin", at);
    root.SetLocalRotation(AngleAxis(yaw, Axis::Up));
    // The root is at the feet: the legs reach from 0 to 0.9 m and the torso's box from 0.91 to
    // 1.53 m.
    Object& legs = root.AddChild("Legs", {0, 0.45f, 0});
    AddMesh(legs, legsMesh, Painted());
    legs.Add<BoxCollider>(Vec3(0.38f, 0.9f, 0.26f));
    RigidBody& legBody = legs.Add<RigidBody>(30.0f);
    legBody.SetKinematic(true);
    Object& torso = root.AddChild("Torso", {0, 1.22f, 0});
    AddMesh(torso, torsoMesh, Painted());
    torso.Add<BoxCollider>(Vec3(0.6f, 0.62f, 0.28f));
    torso.Add<SphereCollider>(0.15f, Vec3(0, 0.53f, 0));
    RigidBody& torsoBody = torso.Add<RigidBody>(35.0f);
    torsoBody.SetKinematic(true);
    auto& hip = torso.Add<ConfigurableJoint>();
    hip.connectedBody = legBody;
    // In the torso's axes: 1.22 - 0.33 puts the hip at 0.89 m, by the top of the legs.
    hip.anchor = {0, -0.33f, 0};
    hip.angularXMotion = JointMotion::Limited;
    // The two limits differ, so the torso bends further one way about x than the other, while
    // about z it has 20 degrees to either side.
    hip.lowAngularXLimit.limit = -30.0f;
    hip.highAngularXLimit.limit = 70.0f;
    hip.angularZMotion = JointMotion::Limited;
    hip.angularZLimit.limit = 20.0f;
    auto& mannequin = root.Add<CrushRagdoll>();
    mannequin.torso = torsoBody;
    mannequin.impactSounds = Sounds::WoodImpacts();
    mannequin.impactPitch = 1.4f;
    mannequin.CollectPhysicsParts();
    level.mannequins.emplace_back(mannequin);
}

void AddBoostRamp(Object& course, CrushLevel& level, Vec3 at) {
    static const CollisionMeshPtr wedge = [] {
        std::vector<Vec3> corners;
        for (float side : {-0.5f, 0.5f}) {
            corners.emplace_back(side * RampWidth, 0.0f, 0.0f);
            corners.emplace_back(side * RampWidth, 0.0f, RampLength);
            corners.emplace_back(side * RampWidth, RampHeight, RampLength);
        }
        return std::make_shared<CollisionMesh>(std::move(corners));
    }();
    static const MeshPtr look = [] {
        MeshBuilder mesh;
        const float w = RampWidth / 2;
        constexpr int stripes = 7;
        for (int i = 0; i < stripes; ++i) {
            // Each stripe is 1 m long and follows the slope: stripe 3 runs from z = 3 to 4 and
            // rises from about 0.39 to 0.51 m.
            const float a = RampLength * i / stripes, b = RampLength * (i + 1) / stripes;
            const float ha = RampHeight * a / RampLength, hb = RampHeight * b / RampLength;
            mesh.Paint(i % 2 ? Palette::Iron : Palette::Yellow)
                .Quad({-w, ha, a}, {-w, hb, b}, {w, hb, b}, {w, ha, a});
        }
        mesh.Paint(Palette::Orange)
            .Triangle({-w, 0, 0}, {-w, 0, RampLength}, {-w, RampHeight, RampLength})
            .Triangle({w, 0, 0}, {w, RampHeight, RampLength}, {w, 0, RampLength})
            .Quad({-w, 0, RampLength}, {-w, RampHeight, RampLength}, {w, RampHeight, RampLength},
                  {w, 0, RampLength});
        // This lip is drawn only; the collision wedge stays smooth up to its edge.
        mesh.Paint(Palette::Red)
            .Box({0, RampHeight + 0.02f, RampLength - 0.15f}, {RampWidth, 0.04f, 0.3f});
        return mesh.AddBackFaces().FlatNormals().Build();
    }();
    Object& ramp = course.AddChild("Boost Ramp", at);
    AddMesh(ramp, look, Painted());
    ramp.Add<MeshCollider>(wedge, true);
    Object& edge = ramp.AddChild("Launch Line", {0, RampHeight, RampLength});
    auto& boost = edge.Add<CrushBoostRamp>();
    // Half the width, as measured from the middle of the edge, whereas `finishWidth` takes the
    // full one.
    boost.halfWidth = RampWidth / 2;
    level.boostRamps.emplace_back(boost);
}

// `ramp` must be the point given to `AddBoostRamp`. Top edge, car height and flight add up to (0,
// 3.41, 23.4), so a ramp at z = -80 has its ring at z = -56.6. Neither rim nor posts get a
// collider here.
void AddAirRing(Object& course, CrushLevel& level, Vec3 ramp) {
    const Vec3 middle = ramp + Vec3(0, RampHeight + CentreOfMassHeight, RampLength) + LaunchPeak;
    // The rim's tube is centred 0.14 m further out, which keeps it clear of this opening. Being
    // constexpr, the value can be read in the lambdas below without a capture.
    constexpr float Radius = 1.48f;
    static const MeshPtr rimMesh = [] {
        MeshBuilder mesh;
        mesh.Paint(Colors::White)
            .Push({}, AngleAxis(90, Axis::Right))
            .Torus({}, Radius + 0.14f, 0.12f, 32, 10)
            .Pop();
        return mesh.Build();
    }();
    static const MeshPtr postsMesh = [] {
        MeshBuilder mesh;
        mesh.Paint(Palette::Iron);
        for (float side : {-1.0f, 1.0f}) {
            // The posts reach 10 m down from a middle only 3.41 m above the ramp's foot, so their
            // ends are sunk in the ground and need no fitting to its height.
            mesh.Cylinder({side * (Radius + 0.9f), -10, 0}, {side * (Radius + 0.9f), 0, 0}, 0.09f,
                          8);
            mesh.Beam({side * (Radius + 0.9f), 0, 0}, {side * (Radius + 0.22f), 0, 0},
                      {0.12f, 0.12f});
        }
        return mesh.Build();
    }();
    Object& ring = course.AddChild("Air Ring", middle);
    Object& posts = ring.AddChild("Posts");
    AddMesh(posts, postsMesh, Painted());
    Object& rimObject = ring.AddChild("Rim");
    MeshRenderer& rim = AddMesh(rimObject, rimMesh, Glowing(Palette::Orange * 0.9f));
    Object& fire = ring.AddChild("Flames");
    ParticleSystem& flames = fire.Add<ParticleSystem>();
    flames.SetMaterial(Material::Particle(Blending::Additive));
    flames.shape = ParticleSystem::Shape::Ring;
    flames.shapeRadius = Radius + 0.14f;
    // At 70 a second, each living 0.5 s, about 35 flames burn at once, well under the cap.
    flames.emissionRate = 70.0f;
    flames.maxParticles = 120;
    flames.startLifetime = 0.5f;
    flames.startSpeed = 0.6f;
    flames.startSize = 0.35f;
    flames.startColor = Color::Hex(0xFFB347);
    flames.endTint = Color::Hex(0xFF3A10, 0.0f);
    flames.endSizeScale = 0.3f;
    flames.gravityScale = -0.6f;
    fire.SetLocalRotation(AngleAxis(90, Axis::Right));
    auto& target = ring.Add<CrushAirRing>();
    target.clearanceRadius = Radius;
    target.rim = rim;
    target.clearedMaterial = Glowing(Palette::Green);
    target.flames = flames;
    level.airRings.emplace_back(target);
}

// The level holds one spawn and one finish line, so a second call would replace those of the
// first.
void AddStartAndFinish(Object& course, CrushLevel& level, float startZ, float finishZ) {
    static const MeshPtr chequers = [] {
        MeshBuilder mesh;
        constexpr int across = 40, deep = 3;
        constexpr float cell = FinishWidth / across;
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < deep; ++j) {
                // Forty by three cells of 0.5 m cover 20 m by 1.5 m, raised 2 cm so that the
                // paving does not flicker through.
                mesh.Paint((i + j) % 2 ? Palette::Black : Palette::White)
                    .Plane({(i - (across - 1) / 2.0f) * cell, 0.02f, (j - 1) * cell}, Vec2(cell));
            }
        }
        mesh.Paint(Palette::Red);
        for (float side : {-1.0f, 1.0f}) {
            mesh.Cylinder({side * (FinishWidth / 2 + 0.6f), 0, 0},
                          {side * (FinishWidth / 2 + 0.6f), 3.2f, 0}, 0.12f, 10);
            mesh.Box({side * (FinishWidth / 2 + 0.6f), 3.0f, 0}, {0.5f, 0.5f, 0.5f});
        }
        return mesh.Build();
    }();
    Object& start = course.AddChild("Start", {0, 0.5f, startZ});
    level.spawn = start;
    Object& finish = course.AddChild("Finish Line", {0, 0, finishZ});
    AddMesh(finish, chequers, Painted());
    level.finishLine = finish;
    level.finishWidth = FinishWidth;
}

// The first call builds the template and later calls return the same one.
TemplatePtr BoostJets() {
    static const TemplatePtr jets = MakeTemplate("Boost Jets", [](Object& root) {
        auto& effect = root.Add<CrushBoostEffect>();
        for (float side : {-0.45f, 0.45f}) {
            Object& nozzle = root.AddChild("Jet", {side, 0.35f, -2.1f});
            // The half turn points the jet along -z, behind the car.
            nozzle.SetLocalRotation(AngleAxis(180, Axis::Up));
            ParticleSystem& jet = nozzle.Add<ParticleSystem>();
            jet.SetMaterial(Material::Particle(Blending::Additive));
            jet.playOnEnable = false;
            jet.loop = false;
            // A firing emits about 0.9 * 90 = 81 particles, so it stays under the cap of 90.
            jet.duration = 0.9f;
            jet.emissionRate = 90.0f;
            jet.maxParticles = 90;
            jet.coneAngle = 8.0f;
            jet.startLifetime = 0.35f;
            jet.startSpeed = 9.0f;
            jet.startSize = 0.28f;
            jet.endSizeScale = 2.2f;
            jet.startColor = Color::Hex(0x9FD8FF);
            jet.endTint = Color::Hex(0xFF7A2A, 0.0f);
            effect.jets.emplace_back(jet);
        }
    });
    return jets;
}

}  // namespace Tarmavion::Content::CrushKit
