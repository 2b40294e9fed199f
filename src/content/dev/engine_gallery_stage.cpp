/*
 * Builds the 3D half of the gallery: a small outdoor set with a camera, a sun, tiled ground,
 * material samples, built shapes, a mirror, a lamp, particles, a trail and a person. Each helper
 * adds its own objects under the same parent and hands nothing to the others. What ties them
 * together is a set of fixed positions, such as Eye, where the camera stands and where the figure
 * looks.
 */
#include "content/dev/engine_gallery.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/post_layer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "procedural/characters/person.h"

namespace Tarmavion::Content {
namespace {

using namespace engine;

constexpr Vec3 Eye{0.6f, 4.2f, -13.5f};
constexpr Color Stone = Color::Hex(0xC9C4BA);

/// Turns its object about the vertical.
class Turntable final : public Component {
    // Scaling by the frame time keeps the speed at 140 degrees a second at any frame rate, a full
    // turn in about 2.6 seconds.
    void OnFrame() override { Owner().Rotate(Euler(0, 140.0f * Time::Delta(), 0)); }
};

void AddCameraAndSun(Object& top) {
    Object& eye = top.AddChild("Main Camera", Eye, Euler(12, 15, 0));
    eye.SetTag("MainCamera");
    eye.Add<Camera>().fieldOfView = 40.0f;
    eye.Add<PostLayer>();

    Light& sun = top.AddChild("Sun", {}, Euler(42, 50, 0)).Add<Light>();
    sun.kind = LightKind::Directional;
    sun.color = Color::Hex(0xFFF3E0);
    sun.intensity = 1.1f;

    Environment& environment = top.AddChild("Environment").Add<Environment>();
    environment.fogDistance = 300.0f;
    environment.maxShadowDistance = 30.0f;
}

void AddGround(Object& top) {
    const MaterialPtr tiles = Material::Lit(Colors::White);
    tiles->SetTexture("_MainTex", Texture::Generate(128, 128, [](Vec2 uv) {
                          // Dark where just one of the coordinates is in its lower half, which
                          // makes a checker of two by two.
                          const bool dark = (uv.x < 0.5f) != (uv.y < 0.5f);
                          return Color::Hex(dark ? 0x70757C : 0x7C8188);
                      }));
    // 400 repeats over 800 units make each repeat 2 units wide and each check 1.
    tiles->SetTextureTiling("_MainTex", Vec2(400.0f));
    const MeshPtr ground = MeshBuilder().Plane({}, Vec2(800.0f)).Build();
    AddMesh(top.AddChild("Ground"), ground, tiles).shadowCasting = ShadowCasting::Off;
}

void AddMaterialSamples(Object& top) {
    const MaterialPtr glass = Material::Lit(Color::Hex(0x9CD2E6, 0.25f), 0.95f);
    // The colour's alpha of 0.25 needs blending to let what lies behind show through.
    glass->SetBlending(Blending::Alpha);
    const MaterialPtr samples[] = {
        Material::Lit(Color::Hex(0xE8E4DA)),
        Material::Lit(Color::Hex(0xC4161C), 0.9f),
        Material::Lit(Color::Hex(0x1F55C4), 0.85f, 0.6f),
        Material::Lit(Color::Hex(0xE9B44C), 0.6f, 1.0f),
        Material::Lit(Color::Hex(0xF0F0F0), 0.97f, 1.0f),
        glass,
    };

    Object& shelf = top.AddChild("Materials", {0.0f, 0.0f, 1.2f});
    const MeshPtr plinth = MeshBuilder().RoundedBox({0, 0.3f, 0}, {6.2f, 0.6f, 1}, 0.06f).Build();
    AddMesh(shelf, plinth, Material::Lit(Stone));
    // Six samples one unit apart run from -2.5 to 2.5, centred on the plinth.
    float x = -2.5f;
    for (const MaterialPtr& material : samples) {
        // A ball 0.84 across rests on the plinth with its centre at 0.6 + 0.42 = 1.02.
        Object& ball = shelf.AddChild("Sample", {x++, 1.02f, 0.0f});
        ball.SetLocalScale(Vec3(0.84f));
        AddMesh(ball, SphereMesh(), material);
    }
}

void AddShapes(Object& top) {
    // One builder gathers the shapes into a single mesh. Their colours come from Paint, so the
    // shared material stays white, and each Push has its Pop, so that one shape's placing does not
    // carry over to the next.
    MeshBuilder shapes;
    // The profile pairs a radius with a height. It ends on the axis at 2.4, below the lip at 2.6,
    // which leaves the mouth hollow.
    shapes.Paint(Color::Hex(0xD9773B))
        .Push({-3.0f, 0, 0})
        .Lathe({{0, 0},
                {0.3f, 0},
                {0.55f, 0.6f},
                {0.6f, 1.2f},
                {0.45f, 1.7f},
                {0.22f, 2.1f},
                {0.2f, 2.4f},
                {0.32f, 2.6f},
                {0, 2.4f}},
               24)
        .Pop();
    shapes.Paint(Color::Hex(0x4C9A6A))
        .Push({-1.1f, 0, 0}, Euler(0, 30, 0))
        .Extrude({{-0.5f, -0.5f}, {0, -0.5f}, {0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, 0,
                 2.3f)
        .Pop();
    // Stood on edge, the ring reaches down to 2.0 - 0.5 - 0.16 = 1.34, just into the cone below
    // it, whose top is at 1.4.
    shapes.Paint(Color::Hex(0x7E6BC4))
        .Push({0.7f, 2.0f, 0}, Euler(90, 0, 0))
        .Torus({}, 0.5f, 0.16f)
        .Pop();
    shapes.Paint(Stone).Cone({0.7f, 0, 0}, {0.7f, 1.4f, 0}, 0.45f, 0.08f, 20);
    AddMesh(top.AddChild("Shapes", {0.0f, 0.0f, 4.0f}), shapes.Build(),
            Material::Lit(Colors::White, 0.6f));
}

void AddPool(Object& top) {
    // At this height of 0.06, the rim's boxes, 0.12 high, stand on the ground and the water lies
    // halfway up them.
    Object& pool = top.AddChild("Mirror", {-0.2f, 0.06f, -1.2f});
    const MaterialPtr water = Material::Create("Mirror");
    water->SetColor("_Color", Color::Hex(0xC4D4DE));
    AddMesh(pool, MeshBuilder().Plane({}, {3.6f, 3.0f}).Build(), water);
    pool.Add<PlanarMirror>().resolutionScale = 1.0f;

    MeshBuilder rim;
    // Mirrored before the end pieces are added, so that just the side piece is doubled. Its centre
    // is half the water's width plus half its own, 1.8 + 0.06, and its length of 3.0 + 2 * 0.12
    // closes the corners.
    rim.Box({1.86f, 0, 0}, {0.12f, 0.12f, 3.24f}).MirrorX();
    for (const float z : {-1.56f, 1.56f}) rim.Box({0, 0, z}, {3.6f, 0.12f, 0.12f});
    AddMesh(pool.AddChild("Rim"), rim.Build(), Material::Lit(Stone));
}

void AddLamp(Object& top) {
    const Color glow = Color::Hex(0xFFB45A);
    Object& post = top.AddChild("Lamp", {3.0f, 0.0f, 4.0f});
    MeshBuilder parts;
    parts.Tube({{0, 0, 0}, {0, 2.9f, 0}, {-0.1f, 3.15f, 0}, {-0.35f, 3.25f, 0}, {-0.6f, 3.25f, 0}},
               0.04f);
    // Slot 1 takes the second material in the list below, the glowing one, and the post keeps the
    // first. The two orders have to agree.
    parts.Slot(1).Sphere({-0.6f, 3.1f, 0}, 0.16f);
    AddMesh(
        post, parts.Build(),
        {Material::Lit(Color::Hex(0x30343A), 0.5f), Material::Glowing(glow, {5.0f, 2.6f, 0.7f})});

    // Sits at the centre of the glowing sphere. The turn of 90 degrees about x points the light
    // straight down.
    Object& bulb = post.AddChild("Bulb", {-0.6f, 3.1f, 0}, Euler(90, 0, 0));
    Light& light = bulb.Add<Light>();
    light.kind = LightKind::Spot;
    light.color = glow;
    light.intensity = 6.0f;
    light.spotAngle = 70.0f;
    LensFlare& flare = bulb.Add<LensFlare>();
    flare.color = glow;
    flare.brightness = 0.25f;
}

void AddEffects(Object& top) {
    Object& brazier = top.AddChild("Brazier", {-2.55f, 0.0f, -1.4f});
    AddMesh(brazier, MeshBuilder().Cone({}, {0, 0.4f, 0}, 0.14f, 0.26f, 16).Build(),
            Material::Lit(Color::Hex(0x30343A), 0.6f, 1.0f));

    // The opposite turn to the lamp's bulb, so the smoke is sent upwards.
    ParticleSystem& smoke =
        brazier.AddChild("Smoke", {0, 0.45f, 0}, Euler(-90, 0, 0)).Add<ParticleSystem>();
    smoke.startColor = Color::Hex(0xF2F2F2, 0.45f);
    smoke.emissionRate = 14.0f;
    // 14 puffs a second, each lasting 2 seconds, keep about 28 in the air.
    smoke.startLifetime = 2.0f;
    smoke.startSize = 0.35f;
    smoke.endSizeScale = 3.0f;
    smoke.fadeIn = 0.2f;

    // As a child of the smoke, it shares that object's place and upward direction.
    ParticleSystem& sparks = smoke.Owner().AddChild("Sparks").Add<ParticleSystem>();
    sparks.SetMaterial(Material::Particle(Blending::Additive));
    sparks.startColor = Color::Hex(0xFFA030);
    sparks.emissionRate = 90.0f;
    sparks.startSpeed = 3.5f;
    sparks.startSize = 0.05f;
    sparks.gravityScale = 0.7f;
    sparks.stretch = 0.05f;

    Object& arm = top.AddChild("Turntable", {-0.2f, 3.2f, 4.0f}, Euler(14, 0, 0));
    arm.Add<Turntable>();
    TrailRenderer& trail = arm.AddChild("Comet", {1.3f, 0, 0}).Add<TrailRenderer>();
    // The arm turns 1.6 * 140 = 224 degrees in this time, so the trail spans more than half a
    // circle.
    trail.lifetime = 1.6f;
    trail.startColor = Color::Hex(0xFFFFFF);
    trail.endColor = Color::Hex(0x2F7DFF, 0.0f);
    trail.endWidth = 0.02f;
}

void AddFigure(Object& top) {
    Object& figure = top.AddChild("Figure", {2.2f, 0.0f, -2.0f}, Euler(0, 200, 0));
    Animator& animator = AddPerson(figure);
    animator.lookPosition = Eye;
    animator.lookWeight = 1.0f;
    // The hand's goal is a world position worked out once from the figure's present pose, so the
    // figure has to be placed and turned before this, and moving it later would leave the goal
    // behind.
    animator.GoalOf(Limb::RightHand) = {{figure.TransformPoint({0.5f, 1.75f, 0.15f})}, 1.0f};
}

}  // namespace

void BuildGalleryStage(Object& top) {
    AddCameraAndSun(top);
    AddGround(top);
    AddMaterialSamples(top);
    AddShapes(top);
    AddPool(top);
    AddLamp(top);
    AddEffects(top);
    AddFigure(top);
}

}  // namespace Tarmavion::Content
