/*
 * Draws small scenes and checks the pixels, draw calls and triangles that come out. A test places
 * objects before a camera at the origin, reads the screen back, and compares colours at points
 * given as fractions of the screen or as world positions. Tests change the scene between two reads
 * with no frame stepped in between, so a read has to show the scene as it stands. Counts belong to
 * the last picture drawn, and therefore the picture comes before the count. Many tests pick a
 * quality level first, since shadows and the edge filter depend on it.
 */
#include "support/drawing_test.h"

#include "engine/render/camera.h"
#include "engine/render/detail_switch.h"
#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/merged_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay.h"
#include "engine/render/particle_system.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/post_layer.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/static_batch.h"
#include "engine/render/warm_up.h"

using namespace engine;
using namespace engine::Colors;

namespace {

// Compares red, green and blue and leaves alpha out. The tolerance of 0.03 is about 7 of 255
// steps. On failure the message carries the colour seen, which a plain bool could not.
testing::AssertionResult Looks(Color seen, Color wanted) {
    const Vec3 difference = glm::abs(seen.ToVec4() - wanted.ToVec4());
    if (std::max({difference.r, difference.g, difference.b}) < 0.03f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << seen.r << ", " << seen.g << ", " << seen.b;
}

/// A camera at the origin that looks along +z at black, with no haze.
class RenderDrawing : public support::DrawingTest {
protected:
    RenderDrawing() {
        camera.Owner().SetTag("MainCamera");
        camera.clearMode = ClearMode::SolidColor;
        camera.allowFog = false;
    }

    // Returns the renderer so that a test can go on to set its shadow casting, distance or
    // overrides.
    static MeshRenderer& Place(const MeshPtr& mesh, MaterialPtr material, Vec3 position,
                               Vec3 scale = Vec3(1.0f)) {
        Object& object = Object::Create("Thing");
        object.SetPosition(position);
        object.SetLocalScale(scale);
        return AddMesh(object, mesh, std::move(material));
    }
    static MeshRenderer& Card(Color color, Vec3 position) {
        return Place(QuadMesh(), Material::Unlit(color), position);
    }
    static Light& AddLight(LightKind kind, Vec3 position, Quat rotation = {}) {
        Light& light = Object::Create("Light").Add<Light>();
        light.kind = kind;
        light.Owner().SetWorldPose({position, rotation});
        return light;
    }

    // Takes fractions from 0 up to but not including 1, counted from the bottom left: at exactly 1
    // the pixel would lie one past the edge. Every call reads the screen again, so two calls
    // compare two pictures.
    Color At(float x, float y) {
        const TexturePtr screen = graphics.ReadScreen();
        return screen->GetPixel(int(x * screen->Width()), int(y * screen->Height()));
    }
    // The point must be in the camera's view. It names the pixel on the line of sight through it,
    // whatever is drawn nearer or farther there.
    Color At(Vec3 point) {
        const Vec3 seen = camera.WorldToViewport(point);
        return At(seen.x, seen.y);
    }

    // Member initialisers run after the base class's constructor and before the body of this one,
    // so the constructor above can already use the camera.
    Camera& camera = Object::Create("Camera").Add<Camera>();
};

TEST_F(RenderDrawing, XIsRightYIsUpAndNearHidesFarAtEveryQuality) {
    Card(Red, {2, 0, 4});
    Card(Green, {0, 1.5f, 4});
    Card(Blue, {0, 0, 4});
    Card(White, {0, 0, 5});
    for (int level = 0; level < Quality::LevelCount; ++level) {
        Quality::SetLevel(level);
        EXPECT_TRUE(Looks(At(0.74f, 0.5f), Red));
        EXPECT_TRUE(Looks(At(0.5f, 0.82f), Green));
        EXPECT_TRUE(Looks(At(0.5f, 0.5f), Blue));
        // The mirror image of the red card's place, so a picture flipped left to right fails here
        // too.
        EXPECT_TRUE(Looks(At(0.26f, 0.5f), Black));
    }
}

TEST_F(RenderDrawing, ClockwiseFacesShowEvenOnAMirroredObject) {
    // Seen from the camera the corners run bottom left, top, bottom right, which is clockwise.
    const MeshPtr clockwise = MeshBuilder().Triangle({-1, -1, 0}, {0, 1, 0}, {1, -1, 0}).Build();
    MeshRenderer& renderer = Place(clockwise, Material::Unlit(Red), {0, 0, 4});
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Red));
    // A negative scale turns the winding round on the screen, so the choice of front face has to
    // follow its sign. The triangle is symmetric and still covers the centre.
    renderer.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Red));

    // Swapping two indices makes the face itself point away, with the mirrored scale still in
    // place.
    clockwise->Set(clockwise->Vertices(), std::vector<uint32_t>{0, 2, 1});
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Black));
    renderer.GetMaterial()->SetDoubleSided(true);
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Red));
}

TEST_F(RenderDrawing, TheSunCastsAShadowAlsoOfWhatIsNotSeen) {
    // The sun shines 45 degrees down towards +x, so a shadow falls as far to the right as its
    // caster is high above the floor.
    AddLight(LightKind::Directional, {}, Euler(45, 90, 0));
    Place(PlaneMesh(), Material::Lit(Grey), {0, -2, 6}, Vec3(20));
    // Outside the picture, yet 12 above the floor and 12 to the left of x = 0, so its shadow lands
    // on the shaded point. A caster must not be dropped because the camera can't see it.
    MeshRenderer& caster = Place(CubeMesh(), Material::Lit(Red), {-12, 10, 6}, Vec3(2));
    const Vec3 shaded(0, -2, 6), open(3, -2, 6);
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);

    // Now 2 above the floor and 2 to the left, so the same point stays in shadow while the cube
    // itself stands in view.
    caster.Owner().SetPosition({-2, 0, 6});
    caster.shadowCasting = ShadowCasting::ShadowsOnly;
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);
    EXPECT_TRUE(Looks(At({-2, 0.5f, 6}), Black));

    caster.shadowCasting = ShadowCasting::Off;
    EXPECT_TRUE(Looks(At(shaded), At(open)));
    caster.shadowCasting = ShadowCasting::On;
    // The lowest level draws no shadows, even of a caster that is switched on.
    Quality::SetLevel(0);
    EXPECT_TRUE(Looks(At(shaded), At(open)));
}

TEST_F(RenderDrawing, TheShadowOfWhatStandsStillIsKeptYetFollowsEveryChange) {
    Quality::SetLevel(2);
    AddLight(LightKind::Directional, {}, Euler(45, 90, 0));
    // The floor casts nothing, which leaves the cube as the one source of shadow draws.
    Place(PlaneMesh(), Material::Lit(Grey), {0, -2, 6}, Vec3(20)).shadowCasting =
        ShadowCasting::Off;
    MeshRenderer& still = Place(CubeMesh(), Material::Lit(Red), {-2, 0, 6}, Vec3(2));
    still.isStatic = true;
    const Vec3 shaded(0, -2, 6), open(3, -2, 6), later(0, -2, 9);
    // Tells of the last picture drawn, so it must be called after a read.
    const auto shadowDraws = [&] { return graphics.Figures(RenderPass::Shadows).drawCalls; };
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);
    // The check above read the screen twice: the first picture draws the shadow map, the second
    // reuses it.
    EXPECT_EQ(shadowDraws(), 0) << "kept";

    camera.Owner().SetPosition({0.2f, 0, 0.1f});
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);
    EXPECT_EQ(shadowDraws(), 0) << "kept while the camera moves a little";

    // A static object that moves all the same has to refresh the kept map: the old place must
    // clear and the new one darken.
    still.Owner().SetPosition({-2, 0, 9});
    EXPECT_TRUE(Looks(At(shaded), At(open)));
    EXPECT_LT(At(later).g, At(open).g - 0.1f);
    still.SetEnabled(false);
    EXPECT_TRUE(Looks(At(later), At(open)));

    MeshRenderer& moving = Place(CubeMesh(), Material::Lit(Red), {-2, 0, 6}, Vec3(2));
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);
    // What is not static is drawn into the shadow map for each picture, so the count stays at 1
    // even on the second read.
    EXPECT_EQ(shadowDraws(), 1);
    moving.Owner().SetPosition({-2, 0, 9});
    EXPECT_TRUE(Looks(At(shaded), At(open)));
}

/// The largest difference of two pictures in any channel.
float Apart(const Texture& a, const Texture& b) {
    // Both pictures must have the same size, since the first one's size drives the loop. Alpha is
    // left out.
    float largest = 0.0f;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Vec4 difference = glm::abs(a.GetPixel(x, y).ToVec4() - b.GetPixel(x, y).ToVec4());
            largest = std::max({largest, difference.r, difference.g, difference.b});
        }
    }
    return largest;
}

TEST_F(RenderDrawing, TheShadowMapTakesWhatCastsIntoTheViewFromBehindAndKeepsItWhileTheViewTurns) {
    Quality::SetLevel(2);
    // The sun stands behind the camera, so that a tower behind it throws its shadow forward.
    AddLight(LightKind::Directional, {}, Euler(45, 0, 0));
    Place(PlaneMesh(), Material::Lit(Grey), {0, -2, 6}, Vec3(20)).shadowCasting =
        ShadowCasting::Off;
    const auto still = [&](Vec3 position, Vec3 scale) {
        Place(CubeMesh(), Material::Lit(Red), position, scale).isStatic = true;
    };
    // The tower reaches from y = -2 to 26 under a sun 45 degrees high, so its shadow runs along
    // the floor from z = -20 to 8, over the shaded point at z = 6.
    still({0, 12, -20}, {1, 28, 1});
    // Far to the side, its shadow falls beside the view until the camera turns to it.
    still({-40, 0, -10}, {2, 2, 2});
    const Vec3 shaded(0, -2, 6), open(3, -2, 6);
    // Copies of one mesh draw their shadows in one call: the triangles tell them apart.
    const auto shadowDraws = [&] { return graphics.Figures(RenderPass::Shadows).triangles / 12; };
    // Reads the screen before it counts, so the count belongs to the picture returned. The switch
    // is scene-wide and stays as the last call left it.
    const auto picture = [&](bool culling) {
        RenderScene::Current().shadowCasterCulling = culling;
        TexturePtr seen = graphics.ReadScreen();
        return std::pair(seen, shadowDraws());
    };

    const auto [whole, allCasters] = picture(false);
    const auto [culled, castersInView] = picture(true);
    EXPECT_EQ(allCasters, 2);
    EXPECT_EQ(castersInView, 1);
    // Leaving out a caster may change no pixel by more than one step of 255.
    EXPECT_LE(Apart(*culled, *whole), 1.0f / 255.0f);
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f) << "the tower's shadow";

    camera.Owner().SetRotation(Euler(0, -3, 0));
    EXPECT_LT(At(shaded).g, At(open).g - 0.1f);
    EXPECT_EQ(shadowDraws(), 0) << "kept while the view turns a little";

    // The side cube's shadow falls near (-40, -2, -8), about 101 degrees to the left of +z. Turned
    // by 70, the camera has it some 31 degrees off its centre, so both casters count now and the
    // kept map no longer serves.
    camera.Owner().SetRotation(Euler(0, -70, 0));
    const auto [turned, castersTurnedTo] = picture(true);
    EXPECT_EQ(castersTurnedTo, 2);
    EXPECT_LE(Apart(*turned, *picture(false).first), 1.0f / 255.0f);
    // The comparison above ran with culling off, so it is switched on again.
    RenderScene::Current().shadowCasterCulling = true;
}

TEST_F(RenderDrawing, AMipmappedTextureSeenFromAfarShowsTheMeanOfItsTexels) {
    // One white texel in each block of four by four.
    const TexturePtr sparse = Texture::Generate(64, 64, [](Vec2 uv) {
        const int x = static_cast<int>(uv.x * 64), y = static_cast<int>(uv.y * 64);
        // White where both texel numbers are multiples of 4, so 1 texel in 16.
        return x % 4 == 0 && y % 4 == 0 ? White : Black;
    });
    const MaterialPtr material = Material::Unlit(White);
    material->SetTexture("_MainTex", sparse);
    // So far off that the card covers a few pixels and each one spans many texels. Sampling the
    // full-size texture there would give black or white by chance, not the mean of 1/16 = 0.0625.
    Place(QuadMesh(), material, {0, 0, 60}, Vec3(1.5f));
    const Color seen = At({0, 0, 60});
    EXPECT_NEAR(seen.r, 1.0f / 16.0f, 0.006f);
    EXPECT_NEAR(seen.g, seen.r, 0.01f);
}

TEST_F(RenderDrawing, AMirrorShowsWhatIsAboveItAndNothingBelow) {
    MeshRenderer& floor = Place(PlaneMesh(), Material::Create("Mirror"), {0, -1, 6}, Vec3(10));
    floor.Owner().Add<PlanarMirror>();
    // The mirror lies at y = -1, so a card at y = 0 has its image at y = -2, which is where the
    // red is looked for.
    Card(Red, {1.5f, 0, 6});
    // Under the mirror: the floor hides it directly, and it must not turn up in the reflection.
    Card(Green, {-1.5f, -2, 6});
    EXPECT_TRUE(Looks(At({1.5f, -2, 6}), Red));
    EXPECT_TRUE(Looks(At({-1.5f, -2, 6}), Black));
    EXPECT_TRUE(Looks(At({-1.5f, -1, 9}), Black));
    EXPECT_TRUE(Looks(At({1.5f, 0, 6}), Red));
}

TEST_F(RenderDrawing, ASpotLightsOnlyItsConeAndAVertexLampLightsToo) {
    Environment& night = Object::Create("Night").Add<Environment>();
    // With no ambient light, whatever is seen comes from the lamp under test.
    night.ambientSky = night.ambientGround = Black;
    Place(QuadMesh(), Material::Lit(White), {0, 0, 5}, Vec3(6));
    Light& spot = AddLight(LightKind::Spot, {0, 0, 2});
    spot.color = Red;
    EXPECT_GT(At({0, 0, 5}).r, 0.4f);
    // The lamp is 3 in front of the card and this point 2 to the side, about 34 degrees off the
    // beam's axis and out of the cone.
    EXPECT_TRUE(Looks(At({2, 0, 5}), Black));

    spot.kind = LightKind::Point;
    spot.renderMode = LightRenderMode::PerVertex;
    // The same point that the cone left dark is lit once the lamp shines all round.
    EXPECT_GT(At({2, 0, 5}).r, 0.2f);
}

TEST_F(RenderDrawing, GlossMirrorsTheSurroundingsAndDistanceFadesIntoHaze) {
    Environment& environment = Object::Create("Sky").Add<Environment>();
    // Red comes from the right half of the world and green from the left, so the colour on the
    // ball tells which way the reflection points.
    environment.reflection = MakeReflectionMap(
        [](Vec3 direction) { return direction.x > 0 ? Vec3(0.5f, 0, 0) : Vec3(0, 0.5f, 0); });
    Place(SphereMesh(), Material::Lit(White, 0.95f, 1.0f), {0, 0, 3}, Vec3(2));
    // On the right flank the ball's surface leans right and throws the line of sight that way, so
    // red must win there, and green on the left flank.
    EXPECT_GT(At({0.5f, 0, 2.2f}).r, At({0.5f, 0, 2.2f}).g + 0.3f);
    EXPECT_GT(At({-0.5f, 0, 2.2f}).g, At({-0.5f, 0, 2.2f}).r + 0.3f);

    camera.allowFog = true;
    environment.horizon = {0, 0, 0.5f};
    // The haze closes in before the ball's front at z = 2, so the ball takes the colour of the
    // horizon.
    environment.fogDistance = 1.5f;
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), environment.horizon));
}

TEST_F(RenderDrawing, OverridesSwitchesAndLayersTouchOnlyTheirRenderer) {
    const MaterialPtr shared = Material::Unlit(White);
    MeshRenderer& left = Place(QuadMesh(), shared, {-1, 0, 4});
    Place(QuadMesh(), shared, {1, 0, 4});
    left.overrides.SetColor("_Color", Red);
    EXPECT_TRUE(Looks(At({-1, 0, 4}), Red));
    // A value set for one slot wins over the one set for the whole renderer, and both win over the
    // shared material, which stays white for the card on the right.
    left.SlotOverrides(0).SetColor("_Color", Green);
    EXPECT_TRUE(Looks(At({-1, 0, 4}), Green));

    left.forcedOff = true;
    EXPECT_TRUE(Looks(At({-1, 0, 4}), Black));
    left.forcedOff = false;
    left.Owner().SetLayer(9);
    camera.cullingMask = ~Layers::Mask(9);
    EXPECT_TRUE(Looks(At({-1, 0, 4}), Black));
    EXPECT_TRUE(Looks(At({1, 0, 4}), White));
}

TEST_F(RenderDrawing, TransparentThingsBlendFromBackToFront) {
    // The nearer card is made first on purpose: drawn in the order of making, the blue one would
    // not end up beneath it. Blue first and then red at half alpha gives (0.5, 0, 0.5).
    Place(QuadMesh(), Material::Unlit(Red.WithAlpha(0.5f), Blending::Alpha), {0, 0, 3});
    Place(QuadMesh(), Material::Unlit(Blue, Blending::Alpha), {0, 0, 4});
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), {0.5f, 0, 0.5f}));
}

TEST_F(RenderDrawing, CopiesShareACallAndWhatIsOutOfSightCostsNone) {
    Quality::SetLevel(0);
    const MaterialPtr material = Material::Lit(White);
    StaticBatch batch;
    std::vector<Mat4> placements;
    for (int i = 0; i < 20; ++i) {
        // Each round adds one cube in sight, a card behind the camera, a card beyond its own draw
        // distance, a batched cube and an instance. The instances with an even number lie behind
        // the camera.
        Place(CubeMesh(), material, {0, 0, 5 + i});
        Card(Red, {0, 0, -5 - i});
        Card(Red, {0, 0, 50 + i}).maxDrawDistance = 10;
        batch.Add(*CubeMesh(), material, Compose({2, 0, 5 + i}, {}));
        placements.push_back(Compose({-2, 0, i % 2 ? 5 + i : -5}, {}));
    }
    batch.Build(Object::Create("Batch"));
    InstancedRenderer& instances = Object::Create("Instances").Add<InstancedRenderer>();
    instances.SetMaterial(material);
    instances.SetInstances(CubeMesh(), placements);

    Frames();
    // The single cubes and the instances share mesh and material and go in one call; the batch is
    // the other. The triangles show that the 10 instances behind the camera are left out: 12 x 50
    // = 600.
    EXPECT_EQ(graphics.DrawCalls(), 2);
    EXPECT_EQ(graphics.Triangles(), 12 * (20 + 20 + 10));
    // The instance with i = 1 stands here, at z = 5 + 1.
    EXPECT_GT(At({-2, 0, 6}).g, 0.3f);
}

TEST_F(RenderDrawing, SparseSquaresOfABatchShareAMeshWithTheirNeighboursAndStillAllDraw) {
    Quality::SetLevel(0);
    const MaterialPtr material = Material::Lit(White);
    StaticBatch batch(2.0f);
    // 24 cubes fill one square past the sparse limit; lone cubes stand in three squares near each
    // other and one square far beyond them.
    for (int i = 0; i < 24; ++i) batch.Add(*CubeMesh(), material, Compose({0.6f, 0, 40.4f}, {}));
    for (const Vec3& lone : {Vec3(0.5f, 0, 28.5f), Vec3(0.5f, 0, 30.5f), Vec3(2.5f, 0, 30.5f),
                             Vec3(-5.5f, 0, 30.5f)}) {
        batch.Add(*CubeMesh(), material, Compose(lone, {}));
    }
    const std::vector<MeshRenderer*> renderers = batch.Build(Object::Create("Batch"));

    Frames();
    // The full square, the three neighbours joined into one mesh, and the far cube by itself.
    EXPECT_EQ(renderers.size(), 3u);
    EXPECT_EQ(graphics.DrawCalls(), 3);
    // Joining squares must lose no cube: 28 cubes of 12 triangles are 336.
    EXPECT_EQ(graphics.Triangles(), 12 * (24 + 4));
    EXPECT_GT(At({0.5f, 0, 28}).g, 0.3f);
}

TEST_F(RenderDrawing, ABatchDrawsItsCoarseLevelFromItsDistanceOnAndWalkingToAndFroFlipsItOnce) {
    Quality::SetLevel(2);
    const MaterialPtr material = Material::Lit(White);
    // A cube that a plane stands in for from 50 m on, and a cube beside it that shows at every
    // distance; the camera looks at them from `away` metres.
    StaticBatch batch(1000.0f, 50.0f);
    batch.Add(*CubeMesh(), *PlaneMesh(), material, Compose({0, 0, 100.5f}, {}));
    batch.Add(*CubeMesh(), material, Compose({2, 0, 100.5f}, {}));
    batch.Build(Object::Create("Batch"));
    const auto trianglesAt = [&](float away) {
        camera.Owner().SetPosition({0, 0, 100.0f - away});
        Frames();
        return graphics.Triangles();
    };
    // Two cubes of 12 triangles when fine; a plane of 2 and one cube when coarse.
    constexpr int fine = 24, coarse = 14;

    EXPECT_EQ(trianglesAt(60), coarse);
    EXPECT_EQ(trianglesAt(40), fine);
    EXPECT_EQ(trianglesAt(60), coarse);
    // The level depends on where the camera came from: from 60 m the coarse one lasts a little
    // inside the 50 m limit, so that pacing around the limit doesn't make it flicker.
    EXPECT_EQ(trianglesAt(47.5f), coarse) << "it keeps its level within the margin";

    int flips = 0, last = graphics.Triangles();
    for (int step = 0; step < 240; ++step) {
        // A walker who paces 6 m to and fro across the distance, and then leaves it behind.
        const float away = step < 200 ? 50.0f + 3.0f * std::sin(step * 0.2f) : 40.0f;
        const int triangles = trianglesAt(away);
        flips += triangles != last;
        last = triangles;
    }
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(last, fine);

    DetailSwitch::SetEnabled(false);
    EXPECT_EQ(trianglesAt(300), fine) << "with the levels off, the fine one shows at any distance";
    // The switch is global, so it goes back on before the test ends.
    DetailSwitch::SetEnabled(true);
    EXPECT_EQ(trianglesAt(300), coarse);
}

/// Counts the times its object's world pose went stale, which it is told again only once read.
struct PoseWatcher final : Component {
    int told = 0;
    // Asks to be told of changes to the object.
    void OnCreate() override { WatchObject(); }
    void OnObjectChanged(ObjectChange change) override { told += change == ObjectChange::Pose; }
};

TEST_F(RenderDrawing, AFarGroupIsSkippedUnplacedYetAPartNearEnoughStillShows) {
    Object& car = Object::Create("Car");
    car.SetPosition({0, 0, 40});
    // The part lies 36 m from the car's origin, within the group's 37. The car at 40 m is well
    // past the part's own limit of 8 but nearer than 37 + 8 = 45, so the group can't be ruled out
    // by the car's distance alone.
    auto group = std::make_shared<Renderer::NearGroup>(Renderer::NearGroup{car, 37.0f});
    // A part far from the car's origin, close to the camera.
    MeshRenderer& part = Card(Red, {0, 0, 4});
    // Keeps its place in the world, so the part stays 4 m from the camera while its parent is 40 m
    // away.
    part.Owner().SetParent(&car, Keep::WorldPose);
    part.maxDrawDistance = 8;
    part.nearGroup = group;
    const PoseWatcher& watcher = part.Owner().Add<PoseWatcher>();
    Frames();
    EXPECT_TRUE(Looks(At({0, 0, 4}), Red));
    const int nearCalls = graphics.DrawCalls();

    car.SetPosition({0, 0, 400});
    Frames();
    EXPECT_EQ(graphics.DrawCalls(), nearCalls - 1);
    // The watcher is told again only after somebody has read the pose. If the count stands still
    // while the car moves on, no one has worked out the part's pose in those frames.
    const int told = watcher.told;
    for (int i = 1; i <= 3; ++i) {
        car.SetPosition({0, 0, 400.0f + i});
        Frames();
    }
    EXPECT_EQ(watcher.told, told) << "nothing placed the far part again";

    car.SetPosition({0, 0, 40});
    Frames();
    EXPECT_TRUE(Looks(At({0, 0, 4}), Red));
}

TEST_F(RenderDrawing, PanelsThatRideTogetherShareACallUntilOneMovesOrLooksApart) {
    Frames();
    const int others = graphics.DrawCalls();  // such as the output's
    const auto calls = [&] { return graphics.DrawCalls() - others; };
    const MaterialPtr paint = Material::Unlit(White);
    Object& car = Object::Create("Car");
    car.SetPosition({0, 0, 4});
    // Each panel has a mesh of its own, as a car's do.
    const auto panel = [&](const char* name, float x) -> MeshRenderer& {
        // Copies the mesh so that panels can't share a call as instances of one mesh; a lower
        // count then comes from the merging alone.
        const Mesh& quad = *QuadMesh();
        return AddMesh(car.AddChild(name, {x, 0, 0}),
                       std::make_shared<Mesh>(quad.Vertices(), quad.Indices()), paint);
    };
    MeshRenderer& body = panel("Body", -1.5f);
    MeshRenderer& door = panel("Door", 0.0f);
    MeshRenderer& hood = panel("Hood", 1.5f);
    MeshRenderer* panels[] = {&body, &door, &hood};
    MergedRenderer& merged = car.AddChild("Merged").Add<MergedRenderer>();
    merged.Merge(panels);
    const auto shows = [&](Color body, Color door, Color hood) {
        return Looks(At({-1.5f, 0, 4}), body) && Looks(At({0, 0, 4}), door) &&
               Looks(At({1.5f, 0, 4}), hood);
    };

    Frames();
    EXPECT_EQ(calls(), 1);
    EXPECT_TRUE(shows(White, White, White));

    // An open door draws where it went, by itself, and joins again once shut.
    door.Owner().SetLocalPosition({0, 0.8f, 0});
    Frames();
    // One call for the two panels still in place and one for the open door.
    EXPECT_EQ(calls(), 2);
    EXPECT_TRUE(shows(White, Black, White));
    EXPECT_TRUE(Looks(At({0, 0.8f, 4}), White));
    door.Owner().SetLocalPosition({0, 0, 0});
    Frames();
    EXPECT_EQ(calls(), 1);

    // A repaint of every panel shows in the merged call; a value of one panel's own does not.
    const MaterialPtr red = Material::Unlit(Red);
    for (MeshRenderer* renderer : panels) renderer->SetMaterial(red);
    hood.SlotOverrides(0).SetColor("_Color", Green);
    Frames();
    // The hood's own colour takes it out of the merged call. The new material does not split the
    // panels, since all of them got the same one.
    EXPECT_EQ(calls(), 2);
    EXPECT_TRUE(shows(Red, Red, Green));
    // The others take the lead's look, so a value of the lead's own keeps them all apart.
    hood.SlotOverrides(0).Clear();
    body.SlotOverrides(0).SetColor("_Color", Green);
    Frames();
    // The body is first in the list and so the lead; with a value of its own, no panel joins and
    // each draws by itself.
    EXPECT_EQ(merged.MergedCount(), 0);
    EXPECT_TRUE(shows(Green, Red, Red));
    body.SlotOverrides(0).Clear();

    // Hidden apart, moved to a layer this camera leaves out, or off the car, it goes alone.
    door.forcedOff = true;
    Frames();
    EXPECT_TRUE(shows(Red, Black, Red));
    door.forcedOff = false;
    hood.Owner().SetLayer(9);
    camera.cullingMask = ~Layers::Mask(9);
    Frames();
    // The hood still counts as merged though it is not seen: the count doesn't depend on which
    // layers a camera shows, but the picture does.
    EXPECT_EQ(merged.MergedCount(), 3);
    EXPECT_TRUE(shows(Red, Red, Black));
    camera.cullingMask = Layers::All;
    // Taken off the car without moving. It leaves the group because it no longer rides along, and
    // looks the same.
    door.Owner().SetParent(nullptr, Keep::WorldPose);
    Frames();
    EXPECT_EQ(merged.MergedCount(), 2);
    EXPECT_TRUE(shows(Red, Red, Red));

    merged.SetEnabled(false);
    Frames();
    EXPECT_EQ(calls(), 3);
    EXPECT_TRUE(shows(Red, Red, Red));
}

TEST_F(RenderDrawing, AMergedMeshDrawsHiddenPiecesBetweenSeenOnesUnlessTheyAreMany) {
    Frames();
    const int others = graphics.DrawCalls();  // such as the output's
    // Two cards in sight, and between them in the indices a strip behind the camera.
    const auto strip = [](int hiddenTriangles) {
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        std::vector<MeshPiece> pieces;
        // Adds a run of triangles stacked at one place, and records their range of indices and
        // their bounds. The reference stays good because the list of pieces doesn't grow again
        // within the call.
        const auto piece = [&](int triangles, Vec3 middle) {
            MeshPiece& made = pieces.emplace_back();
            made.firstIndex = static_cast<uint32_t>(indices.size());
            made.bounds = Bounds::FromMinMax(middle, middle);
            for (int i = 0; i < triangles; ++i) {
                // Taken before the corners are added, so that the three indices point at this
                // triangle's own vertices.
                const auto first = static_cast<uint32_t>(vertices.size());
                for (const Vec3& corner :
                     {Vec3(-0.4f, -0.4f, 0), Vec3(0, 0.4f, 0), Vec3(0.4f, -0.4f, 0)}) {
                    vertices.push_back({.position = middle + corner, .normal = Axis::Back});
                    made.bounds.Encapsulate(middle + corner);
                }
                indices.insert(indices.end(), {first, first + 1, first + 2});
            }
            made.indexCount = static_cast<uint32_t>(indices.size()) - made.firstIndex;
        };
        // The order matters: the hidden piece must lie between the two seen ones in the indices,
        // so that a single call over both has to draw it too.
        piece(1, {-1, 0, 4});
        piece(hiddenTriangles, {0, 0, -10});
        piece(1, {1, 0, 4});
        auto mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
        mesh->SetPieces(std::move(pieces));
        return mesh;
    };
    // The limit counts indices; three make a triangle.
    constexpr int Split = DrawList::SplitIndices / 3;
    // Below the limit, the hidden run is drawn along: 1 + 20 + 1 = 22 triangles in one call. From
    // exactly the limit on, the run is skipped at the price of a second call, and 2 triangles
    // remain.
    const struct {
        int hidden, calls, triangles;
    } cases[] = {{20, 1, 22}, {Split - 1, 1, Split + 1}, {Split, 2, 2}, {3 * Split, 2, 2}};
    for (const auto& [hidden, calls, triangles] : cases) {
        MeshRenderer& renderer = Place(strip(hidden), Material::Unlit(White), {});
        Frames();
        EXPECT_EQ(graphics.DrawCalls() - others, calls) << hidden;
        EXPECT_EQ(graphics.Triangles(), triangles) << hidden;
        EXPECT_TRUE(Looks(At({-1, 0, 4}), White) && Looks(At({1, 0, 4}), White)) << hidden;
        // The frame after Destroy clears the renderer away, so the next case's counts start
        // without it.
        renderer.Owner().Destroy();
        Frames();
    }
}

TEST_F(RenderDrawing, AWarmUpSpreadsNewKindsOfDrawOverFramesAndEndsWithAllOfThem) {
    Quality::SetLevel(0);
    // Three kinds of draw: a plain card, a blended one and a lit cube. Each needs a call of its
    // own in the end.
    Card(Red, {-1, 0, 5});
    Place(QuadMesh(), Material::Unlit(Blue.WithAlpha(0.5f), Blending::Alpha), {1, 0, 5});
    Place(CubeMesh(), Material::Lit(White), {0, 1, 5});
    int stepsLeft = 3;
    // With no time to spend, the warm-up makes as little headway in a frame as it can, which makes
    // the spreading visible.
    WarmUp::Start(/*frameMilliseconds=*/0.0);
    // Answers true while there is more to do, so it should run three times: 3 to 2, 2 to 1, 1 to
    // 0.
    WarmUp::Queue([&] { return --stepsLeft > 0; });

    Frames();
    EXPECT_LT(graphics.DrawCalls(), 3);
    int frames = 1;
    // The cap makes a warm-up that never ends fail the test and not hang it.
    for (; !WarmUp::Done() && frames < 20; ++frames) Frames();
    EXPECT_GT(frames, 3);
    EXPECT_LT(frames, 20);
    // Exactly 0: one more call after the step had answered false would leave -1.
    EXPECT_EQ(stepsLeft, 0);
    EXPECT_EQ(graphics.DrawCalls(), 3);

    // Kinds already drawn are never held back again.
    WarmUp::Start(0.0);
    Frames();
    EXPECT_EQ(graphics.DrawCalls(), 3);
    EXPECT_TRUE(WarmUp::Done());
    WarmUp::Stop();
}

TEST_F(RenderDrawing, CamerasStackByDepthAndCanBeRedirectedInTheirHooks) {
    Camera& inset = Object::Create("Inset").Add<Camera>();
    // Copied first, since the lines below would otherwise be overwritten by the main camera's
    // settings.
    inset.CopyFrom(camera);
    inset.background = Green;
    inset.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    inset.depth = 1;
    Card(Red, {0, -1, 4});

    const auto small = std::make_shared<RenderTexture>(80, 45, 4);
    // Sends the main camera alone into the small picture. The hook runs for both cameras, so it
    // has to check which one is drawing.
    const Subscription before = Camera::PreCull().Subscribe([&](Camera& drawing) {
        if (&drawing == &camera) camera.target = small;
    });
    const Subscription after = Camera::PostRender().Subscribe([&](Camera& drawing) {
        // The exchange clears the target and tells whether there was one, so the picture is copied
        // to the screen once, after the redirected camera, and not after the inset.
        if (std::exchange(drawing.target, nullptr)) Blit(*small, nullptr);
    });
    EXPECT_TRUE(Looks(At({0, -1, 4}), Red));
    EXPECT_TRUE(Looks(At(0.95f, 0.95f), Green));
    // The same spot as the card on the screen: 40 of 80 across and 13 of 45 up.
    EXPECT_TRUE(Looks(small->ReadBack()->GetPixel(40, 13), Red));

    // With the lower depth the inset draws first, and the main camera's picture, copied over the
    // whole screen, covers it.
    inset.depth = -1;
    small->Release();
    EXPECT_TRUE(Looks(At(0.95f, 0.95f), Black));
}

TEST_F(RenderDrawing, ParticlesLinesAndUnhiddenFlaresShow) {
    ParticleSystem& puffs = Object::Create("Puffs").Add<ParticleSystem>();
    puffs.Owner().SetPosition({-2, 0, 5});
    puffs.startColor = Red;
    puffs.Emit(5);
    LineRenderer& line = Object::Create("Line").Add<LineRenderer>();
    line.points = {{1, -2, 5}, {1, 2, 5}};
    line.startWidth = line.endWidth = 0.3f;
    EXPECT_GT(At({-2, 0, 5}).r, 0.9f);
    EXPECT_TRUE(Looks(At({1, 0, 5}), White));

    // The flare stands behind the card, at z = 9 against 5, so the card must hide it.
    Object::Create("Lamp").Add<LensFlare>().Owner().SetPosition({0, 0, 9});
    MeshRenderer& cover = Card(Black, {0, 0, 5});
    Advance(0.5);
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Black));
    cover.SetEnabled(false);
    // Gives the flare thirty frames to come up once uncovered; each is also drawn and read back.
    for (int i = 0; i < 30; ++i) {
        Frames();
        graphics.ReadScreen();
    }
    EXPECT_GT(At(0.5f, 0.5f).g, 0.5f);
}

TEST_F(RenderDrawing, ThePostLayerSpreadsAGlowOnlyWhileItIsOn) {
    // Six times as bright as full red, so there is light to spill over the card's edge, just past
    // which the test looks.
    Place(QuadMesh(), Material::Glowing(Black, {6, 0, 0}), {0, 0, 4});
    PostLayer& layer = camera.Owner().Add<PostLayer>();
    EXPECT_GT(At({0.55f, 0, 4}).r, 0.2f);
    layer.SetEnabled(false);
    EXPECT_TRUE(Looks(At({0.55f, 0, 4}), Black));
}

/// What the edge filter of the finished picture makes of `picture`, from filtered taps of it as
/// the filter was first written: the four corners' brightness gives the edge's direction, and two
/// taps along it are averaged.
Color EdgeFiltered(const Texture& picture, int x, int y) {
    // Reads the picture between pixels as a bilinear texture lookup would; whole numbers are pixel
    // centres. It rounds down with floor, as a cast would go the wrong way below 0. At the border
    // it asks for pixels outside the picture and relies on GetPixel to answer for them.
    const auto tap = [&](float dx, float dy) {
        const float u = static_cast<float>(x) + dx, v = static_cast<float>(y) + dy;
        const int left = static_cast<int>(std::floor(u)), bottom = static_cast<int>(std::floor(v));
        const float across = u - static_cast<float>(left), up = v - static_cast<float>(bottom);
        const auto at = [&](int i, int j) { return picture.GetPixel(i, j).ToVec4(); };
        return Vec3(glm::mix(glm::mix(at(left, bottom), at(left + 1, bottom), across),
                             glm::mix(at(left, bottom + 1), at(left + 1, bottom + 1), across), up));
    };
    const auto luma = [&](float dx, float dy) {
        return glm::dot(tap(dx, dy), {0.299f, 0.587f, 0.114f});
    };
    // Brightness at the corners around the pixel: a bottom left, b bottom right, c top left, d top
    // right. Half a pixel off centre, each is the mean of four pixels.
    const float a = luma(-0.5f, -0.5f), b = luma(0.5f, -0.5f);
    const float c = luma(-0.5f, 0.5f), d = luma(0.5f, 0.5f);
    // At right angles to the change in brightness, and so along the edge. With the top bright and
    // the bottom dark (c = d = 1, a = b = 0) it is (2, 0), a level edge.
    Vec2 along{c + d - a - b, a + c - b - d};
    // Dividing by the smaller part stretches the direction, and the 0.03 keeps the divisor above
    // 0. In the example 2 / 0.03 is clamped to 4, so the taps below lie one pixel to the left and
    // right. In an even area the direction is 0, and both taps return the pixel itself.
    along =
        glm::clamp(along / (std::min(std::abs(along.x), std::abs(along.y)) + 0.03f), -4.0f, 4.0f);
    const Vec3 color =
        0.5f * (tap(along.x * 0.25f, along.y * 0.25f) + tap(along.x * -0.25f, along.y * -0.25f));
    return {color.r, color.g, color.b};
}

TEST_F(RenderDrawing, TheEdgeFilterBlursAlongEdgesOnlyAndMovesNothing) {
    camera.background = Color(0.1f, 0.2f, 0.4f);
    // The turned cards have slanted edges, where stair-steps show and the filter has work to do.
    Place(QuadMesh(), Material::Unlit(White), {0, 0, 4}).Owner().SetRotation(Euler(0, 0, 20));
    Card(Red, {1.2f, 0.4f, 3});
    Card(Green, {-2.1f, -0.9f, 5}).Owner().SetRotation(Euler(0, 0, 55));
    // The lowest quality draws the same picture, unfiltered.
    Quality::SetLevel(0);
    const TexturePtr plain = graphics.ReadScreen();
    Quality::SetLevel(2);
    // Without the filter the comparison would be of no use, so the test stops here.
    ASSERT_TRUE(Quality::Current().edgeFilter);
    const TexturePtr filtered = graphics.ReadScreen();

    const auto largest = [](Vec4 difference) {
        return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b)});
    };
    float worst = 0.0f;
    int softened = 0;
    for (int y = 0; y < plain->Height(); ++y) {
        for (int x = 0; x < plain->Width(); ++x) {
            const Vec4 seen = filtered->GetPixel(x, y).ToVec4();
            const Vec4 wanted = EdgeFiltered(*plain, x, y).ToVec4();
            worst = std::max(worst, largest(seen - wanted));
            // Counts pixels the filter visibly changed, to show that the picture has enough edges
            // to put it to the test.
            softened += largest(seen - plain->GetPixel(x, y).ToVec4()) > 0.1f;
        }
    }
    EXPECT_LT(worst, 0.03f);
    EXPECT_GT(softened, 100);
}

TEST_F(RenderDrawing, TheOverlayIsClippedFollowsItsTextureAndNeedsNoCamera) {
    camera.SetEnabled(false);
    // One channel, so a white texel shows as red. Point filtering below keeps the two texels from
    // blending.
    Texture texture(1, 2, TextureFormat::Single);
    texture.filter = TextureFilter::Point;
    // One triangle twice the screen's size, 640 by 360 against 320 by 180, covers it whole, and
    // its texture coordinates reach 1 at the screen's far corner.
    const OverlayMesh mesh{{{{0, 0}, {0, 0}}, {{0, 360}, {0, 2}}, {{640, 0}, {2, 0}}}, {0, 1, 2}};
    const Subscription collect = Overlay::Collect().Subscribe([&](auto& batches) {
        // The rectangle lets through the left half of the screen.
        batches.push_back({&mesh, 0, 3, nullptr, &texture, nullptr, Rect{0, 0, 160, 180}});
    });
    EXPECT_TRUE(Looks(At(0.25f, 0.75f), Black));
    // Changed after the texture has been drawn once, so the new texel has to reach the graphics
    // card. It is the upper one: red above, still black below.
    texture.SetPixel(0, 1, White);
    EXPECT_TRUE(Looks(At(0.25f, 0.75f), Red));
    EXPECT_TRUE(Looks(At(0.25f, 0.25f), Black));
    EXPECT_TRUE(Looks(At(0.75f, 0.75f), Black));
}

/// A square of the 320 x 180 screen, `column` squares of 40 pixels from the left.
OverlayMesh SquareAt(int column, Color color) {
    const float x = 40.0f * column;
    OverlayMesh mesh;
    // The rows from 70 to 110 lie around the middle of a 180-pixel screen, so the centre is at y =
    // 90 whether y counts up or down.
    for (const Vec2& corner : {Vec2(0, 0), Vec2(40, 0), Vec2(40, 40), Vec2(0, 40)}) {
        mesh.vertices.push_back(
            {.position = Vec2(x, 70) + corner, .uv = corner / 40.0f, .color = Color32(color)});
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

TEST_F(RenderDrawing, AnUncoveredWarmUpDrawsTheOverlayAtOnceAndShowsAViewOnlyWhole) {
    Quality::SetLevel(0);
    const Color background{0.2f, 0.4f, 0.6f};
    camera.background = background;
    Card(Red, {-1, 0, 5});
    // Additive, so the blue adds to the background: 0.6 + 1 stops at 1, and the end result is
    // (0.2, 0.4, 1).
    Place(QuadMesh(), Material::Unlit(Blue, Blending::Additive), {1, 0, 5});
    const OverlayMesh square = SquareAt(0, Green);
    const Subscription collect = Overlay::Collect().Subscribe([&](auto& batches) {
        batches.push_back({&square, 0, 6});
    });
    WarmUp::Start(/*frameMilliseconds=*/0.0);
    WarmUp::Uncover(0.0);

    int frames = 0;
    for (; WarmUp::Running() && frames < 20; ++frames) {
        Frames();
        const TexturePtr screen = graphics.ReadScreen();
        // Both points are looked up in the one picture already read. At() would read the screen
        // again and could compare two stages of the warm-up.
        const auto at = [&](Vec3 point) {
            const Vec3 seen = camera.WorldToViewport(point);
            return screen->GetPixel(int(seen.x * screen->Width()), int(seen.y * screen->Height()));
        };
        EXPECT_TRUE(Looks(screen->GetPixel(20, 90), Green)) << "frame " << frames;
        const bool redShows = !Looks(at({-1, 0, 5}), background);
        const bool blueShows = !Looks(at({1, 0, 5}), background);
        // The view may be missing or complete but never half there, even though the two cards are
        // different kinds of draw.
        EXPECT_EQ(redShows, blueShows) << "frame " << frames;
    }
    EXPECT_GT(frames, 2);
    EXPECT_FALSE(WarmUp::Running());
    EXPECT_TRUE(Looks(At({-1, 0, 5}), Red));
    EXPECT_TRUE(Looks(At({1, 0, 5}), Color(0.2f, 0.4f, 1.0f)));
}

TEST_F(RenderDrawing, AnOverlayLayerKeptAsAPictureLooksAsIfDrawnAfreshAndShowsEachChangeAtOnce) {
    camera.background = Color(0.2f, 0.4f, 0.6f);
    const MaterialPtr over = Material::Create("Overlay");
    const MaterialPtr adding = over->Copy();
    adding->SetBlending(Blending::Additive);
    const MaterialPtr multiplying = over->Copy();
    // Source times what is behind it, plus nothing: the layer multiplies the background.
    multiplying->SetInt("_SrcBlend", static_cast<int>(BlendFactor::DestinationColor));
    multiplying->SetInt("_DstBlend", static_cast<int>(BlendFactor::Zero));
    const Color glass{1.0f, 0.3f, 0.1f, 0.45f};
    Texture picture(1, 1);
    picture.SetPixel(0, 0, White);

    // Each blending in a layer of its own, and the same again as plain batches beside it.
    struct Case {
        const Material* material;
        bool kept;
    };
    const Case cases[] = {{over.get(), true}, {adding.get(), true}, {multiplying.get(), false}};
    std::vector<OverlayMesh> meshes;
    // Two squares for each blending. All are made before the batches point at them, as a growing
    // vector would move them.
    for (int i = 0; i < 2 * std::ssize(cases); ++i) meshes.push_back(SquareAt(i, glass));
    const Subscription collect = Overlay::Collect().Subscribe([&](auto& batches) {
        for (size_t i = 0; i < meshes.size(); ++i) {
            const size_t kind = i / 2;
            // Even squares go into a layer of their own, 1 to 3; the odd neighbour has the same
            // look in layer 0 and serves as the standard.
            batches.push_back({.mesh = &meshes[i],
                               .indexCount = 6,
                               .material = cases[kind].material,
                               .texture = &picture,
                               .layer = i % 2 == 0 ? kind + 1 : 0});
        }
    });
    const auto pixelOf = [&](const TexturePtr& screen, int square) {
        return screen->GetPixel(40 * square + 20, 90);
    };
    const auto expectLikeAfresh = [&](const char* when) {
        const TexturePtr screen = graphics.ReadScreen();
        for (int square = 0; square < std::ssize(meshes); square += 2) {
            const Vec4 difference =
                glm::abs(pixelOf(screen, square).ToVec4() - pixelOf(screen, square + 1).ToVec4());
            // Passing through a picture rounds the colours once more, hence the 2.5 steps of 255.
            EXPECT_LE(std::max({difference.r, difference.g, difference.b}), 2.5f / 255.0f)
                << when << ", square " << square;
        }
        return screen;
    };

    // Three pictures in a row with nothing changed: the layers are drawn plainly, then into
    // pictures, then shown from them.
    expectLikeAfresh("first drawn");
    expectLikeAfresh("drawn into pictures");
    const TexturePtr steady = expectLikeAfresh("kept");
    // Two of the three. The multiplying layer takes the colour behind it as a factor, and a
    // picture made apart from the background can't hold that.
    EXPECT_EQ(graphics.KeptOverlayLayers(), 2);
    // Guards the comparisons: had the squares not been drawn, or all blended alike, each pair
    // would match anyway.
    EXPECT_FALSE(Looks(pixelOf(steady, 0), pixelOf(steady, 2)));
    EXPECT_FALSE(Looks(pixelOf(steady, 0), camera.background));

    // Each change alone, with steady frames after it, which draw it into a picture.
    picture.SetPixel(0, 0, Grey);
    expectLikeAfresh("after a texture changed");
    expectLikeAfresh("steady again");
    // Both squares of the pair change, so they can still be compared. MarkChanged has to follow
    // the edit of the corners.
    for (const int square : {0, 1}) {
        for (OverlayVertex& corner : meshes[square].vertices) corner.color = Color32(Green);
        meshes[square].MarkChanged();
    }
    EXPECT_TRUE(Looks(pixelOf(expectLikeAfresh("after a mesh changed"), 0), Grey * Green));
    expectLikeAfresh("steady again");
    adding->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSourceAlpha));
    expectLikeAfresh("after a material changed");
    expectLikeAfresh("steady again");
    camera.background = Black;
    // Square 4 multiplies, so on black it must turn black at once; a stale picture would keep the
    // old tint.
    EXPECT_TRUE(Looks(pixelOf(expectLikeAfresh("behind a new background"), 4), Black));
    EXPECT_EQ(graphics.KeptOverlayLayers(), 2);
    // One call for each of the two kept pictures, one for the multiplying layer and three for the
    // plain squares.
    EXPECT_EQ(graphics.Figures(RenderPass::Overlay).drawCalls, 2 + 4) << "two pictures, the rest";
}

constexpr std::string_view ProbeShader = R"(#include "include/mesh.glsl"
#pragma keywords FROM_GLOBAL BROKEN
property mat4 _Stamps[2];
uniform sampler2D _GlobalTex;
#ifdef VERTEX
void main() { gl_Position = ToClip(ToWorld(aPosition)); }
#elif defined(FROM_GLOBAL)
void main() { fragColor = texture(_GlobalTex, vec2(0.5)); }
#elif defined(BROKEN)
void main() { fragColor = undeclared; }
#else
void main() { fragColor = _Stamps[1][3]; }
#endif
)";

TEST_F(RenderDrawing, AShaderGetsMatricesAndGlobalsAndNamesTheLineOfItsError) {
    const Shader shader("Probe", "probe.glsl", ProbeShader);
    MeshRenderer& renderer = Place(QuadMesh(), std::make_shared<Material>(shader), {0, 0, 4});
    // The fourth column of a matrix is its shift, here (0, 1, 0, 1), which the shader puts out as
    // green. Reading it from the second matrix shows that the whole array arrives.
    renderer.SlotOverrides(0).SetMatrices("_Stamps", std::vector{Mat4(), Compose({0, 1, 0}, {})});
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Green));

    ShaderGlobals& globals = ShaderGlobals::Current();
    globals.keywords.Enable("FROM_GLOBAL");
    globals.values.SetTexture("_GlobalTex", Texture::Generate(1, 1, [](Vec2) { return Blue; }));
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Blue));

    // Has to go first: the shader tests FROM_GLOBAL before BROKEN, so with both on the broken
    // branch would never be compiled.
    globals.keywords.Disable("FROM_GLOBAL");
    renderer.GetMaterial()->keywords.Enable("BROKEN");
    // A variant that fails to compile draws nothing, and the background shows.
    EXPECT_TRUE(Looks(At(0.5f, 0.5f), Black));
    support::ExpectError("probe.glsl:10: error");
    EXPECT_FALSE(shader.IsSupported());
}

}  // namespace
