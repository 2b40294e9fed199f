/*
 * Checks the numbers that render components work out on the CPU: projected points, world bounds,
 * material values, and particle and trail counts. Cameras, bounds and materials are read straight
 * after a change, with no frame run in between. Particles and trails depend on time, so Advance or
 * Frames moves the fixture's world on first.
 */
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "support/world_test.h"

using namespace engine;

namespace {

/// None of this needs a graphics device.
using RenderState = support::WorldTest;

TEST_F(RenderState, ACameraMapsPointsBothWays) {
    Camera& camera = Object::Create("Camera").Add<Camera>();
    camera.Owner().SetWorldPose({{5, 0, 0}, Euler(0, 90, 0)});
    camera.fieldOfView = 90;
    camera.viewport = {0.5f, 0, 0.5f, 1};
    // The camera looks along +x, so the point is 10 ahead and 5 up, half way from the centre to
    // the top at 90 degrees. That is 0.75 of the height, and the middle of the right half is 0.75
    // of the width: 540 of 720 and 960 of 1280.
    EXPECT_LT(Distance(camera.WorldToScreen({15, 5, 0}), Vec3(960, 540, 10)), 0.01f);
    EXPECT_GT(camera.WorldToViewport({15, 0, -1}).x, 0.5f);
    EXPECT_NEAR(camera.WorldToViewport({1, 0, 0}).z, -4, 1e-4f);

    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        const Vec3 point(12, 1, -2);
        const Ray ray = camera.ScreenToRay(camera.WorldToScreen(point));
        EXPECT_LT(Distance(ray.At(Distance(ray.origin, point)), point), 1e-3f);
    }
}

TEST_F(RenderState, BoundsAreRightInTheFrameOfSpawningAndInACopy) {
    Object& car = Object::Create("Car");
    Object& body = car.AddChild("Body", {0, 1, 0});
    body.SetLocalScale({2, 1, 4});
    const MeshRenderer& renderer = AddMesh(body, CubeMesh(), Material::Lit(Colors::Red));
    const std::unique_ptr<Object> copy = car.CopyVisuals();
    car.SetWorldPose({{10, 0, 0}, Euler(0, 90, 0)});

    // The turn swaps the half sizes 1 and 2 of x and z, so the maximum is 10 + 2 along x and 1
    // along z. The copy was taken before the move and keeps the old place.
    EXPECT_LT(Distance(renderer.WorldBounds().Max(), Vec3(12, 1.5f, 1)), 1e-4f);
    EXPECT_EQ(copy->GetInChildren<Renderer>()->WorldBounds().Max(), Vec3(1, 1.5f, 2));
}

TEST_F(RenderState, AMaterialKeepsItsValuesThroughACopyAndAShaderSwap) {
    const MaterialPtr paint = Material::Lit(Colors::Red, 0.8f);
    const MaterialPtr copy = paint->Copy();
    copy->SetColor("_Color", Colors::Blue);
    copy->SetShader(Shader::Get("Unlit"));
    // HasProperty goes by the current shader, yet the stored value survives and reads 0.8 again
    // once the old shader returns.
    EXPECT_FALSE(copy->HasProperty("_Glossiness"));
    copy->SetShader(paint->GetShader());

    EXPECT_EQ(copy->GetShader().Name(), "Standard");
    EXPECT_TRUE(copy->HasProperty("_Mode") && copy->HasProperty("_EmissionColor"));
    EXPECT_EQ(copy->GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(copy->GetColor("_Color"), Colors::Blue);
    EXPECT_EQ(paint->GetColor("_Color"), Colors::Red);
    EXPECT_FALSE(Shader::Find("NoSuchShader"));
}

TEST_F(RenderState, ParticlesFollowTheRateAndOutliveAStopButNotAClear) {
    ParticleSystem& smoke = Object::Create("Smoke").Add<ParticleSystem>();
    smoke.emissionRate = 20;
    smoke.startLifetime = 2;
    Advance(1);
    EXPECT_NEAR(smoke.ParticleCount(), 20, 1);

    smoke.Stop();
    for (Particle& particle : smoke.Particles()) particle.velocity = {100, 0, 0};
    Advance(0.25);
    EXPECT_TRUE(smoke.IsPlaying());
    // A quarter of a second at speed 100 carries the particles about 25 along x.
    EXPECT_GT(smoke.WorldBounds().Min().x, 20);
    Advance(2.5);
    EXPECT_FALSE(smoke.IsPlaying());

    smoke.Emit(1000);
    EXPECT_EQ(smoke.ParticleCount(), smoke.maxParticles);
    smoke.Clear();
    EXPECT_FALSE(smoke.IsPlaying());
}

TEST_F(RenderState, ABurstComesOnceInEachCycle) {
    for (const bool loop : {false, true}) {
        ParticleSystem& sparks = Object::Create("Sparks").Add<ParticleSystem>();
        sparks.emissionRate = 0;
        sparks.bursts = {{0, 5}};
        sparks.duration = 0.5f;
        sparks.startLifetime = 10;
        sparks.loop = loop;
        Advance(1.2);
        // Cycles start at 0, 0.5 and 1.0 within the 1.2 seconds, so looping gives three bursts of
        // five; the lifetime of 10 keeps them alive.
        EXPECT_EQ(sparks.ParticleCount(), loop ? 15 : 5);
        EXPECT_EQ(sparks.IsEmitting(), loop);
    }
}

TEST_F(RenderState, ATrailCoversItsLifetimeAndThenFades) {
    TrailRenderer& trail = Object::Create("Comet").Add<TrailRenderer>();
    for (int frame = 0; frame < 60; ++frame) {
        trail.Owner().SetPosition({frame, 0, 0});
        Frames();
    }
    EXPECT_NEAR(trail.WorldBounds().Size().x, 30, 1.5f);
    trail.emitting = false;
    Advance(0.6);
    EXPECT_EQ(trail.PointCount(), 0u);
}

}  // namespace
