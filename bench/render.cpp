/*
 * Times the drawing of a generated street grid, with a car and a camera following it, in an
 * offscreen window. DrawStreet varies quality and head lamps and reports the main thread's time,
 * while PostPass singles out the post pass by the renderer's own measurements. Both build the
 * scene and call ReadScreen before their timing starts. Neither advances the manual clock, so each
 * measured frame shows the same moment.
 */
#include <benchmark/benchmark.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/instanced_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/post_layer.h"
#include "engine/render/quality.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "thread_clock.h"

using namespace engine;

namespace {

constexpr int Blocks = 20;
constexpr float BlockPitch = 70.0f;

// Draws one window in the middle of a white tile, 0.54 wide and 0.5 high in UV units. At uv (0.6,
// 0.5) the offset is 0.1, which is window; at (0.8, 0.5) it is 0.3, past 0.27, which is wall.
MaterialPtr Facade() {
    const MaterialPtr facade = Material::Lit(Colors::White);
    facade->SetTexture(
        "_MainTex", Texture::Generate(64, 64, [](Vec2 uv) {
            const Vec2 fromMiddle = glm::abs(uv - 0.5f);
            return Color::Hex(fromMiddle.x < 0.27f && fromMiddle.y < 0.25f ? 0x4A6078 : 0xFFFFFF);
        }));
    return facade;
}

/// A plain grid of streets, 1400 m a side, with about the load that a real city brings.
void BuildStreets(Object& top) {
    // The fixed seed gives the same heights and colours in every run, so results can be compared.
    Random random(1);
    const MaterialPtr facade = Facade(), plain = Material::Lit(Colors::White);
    StaticBatch batch(2 * BlockPitch);
    std::vector<Mat4> trees;
    for (int block = 0; block < Blocks * Blocks; ++block) {
        // Centres the grid on the origin: block 0 lies at (-665, 0, -665) and block 21 at (-595,
        // 0, -595). The outermost block plus half a pitch reaches 700, the edge of the 1400 m
        // ground plane.
        const Vec3 center = Vec3(block % Blocks - 9.5f, 0, block / Blocks - 9.5f) * BlockPitch;
        MeshBuilder parts;
        parts.UvScale(Vec2(1 / 3.0f)).Paint(Color::Hex(0xA8A59E)).Box({}, {56, 0.3f, 56});
        for (int side = 0; side < 4; ++side) {
            // One side is described once and turned by quarter turns. Its two 15 m buildings fill
            // two cells of a 3 by 3 grid, so four turns make a ring of eight around an open middle
            // cell, without overlaps.
            parts.Push(Vec3(0.0f), Euler(0, 90.0f * side, 0));
            for (const float x : {-15.0f, 0.0f}) {
                // Multiples of 3 m match the UV scale of 1/3, so a wall holds whole rows of
                // windows.
                const float height = 3.0f * random.Int(3, 10);
                parts.Paint(Color::FromHsv({random.Range(0.0f, 0.15f), 0.25f, 0.85f}));
                // Slot 1 is the facade and slot 0 the plain material, in the order of the vector
                // passed to batch.Add. Going back to slot 0 for the roof also leaves the lamp
                // posts and road dashes plain.
                parts.Slot(1).Box({x, height / 2, 15}, {15, height, 15});
                parts.Slot(0).Box({x, height, 15}, {15.6f, 0.5f, 15.6f});
                parts.Paint(Colors::Grey).Cylinder({x, 0, 27}, {x, 7, 27}, 0.08f, 6);
                // Trees are instanced apart from the block's mesh, so Push does not reach them,
                // and the side's rotation and the block's centre are applied by hand. With 8 per
                // block, 400 blocks give 3200 trees.
                trees.push_back(
                    Compose(center + Euler(0, 90.0f * side, 0) * Vec3(x + 7, 0, 26), {}));
            }
            parts.Paint(Colors::White);
            // z = 35 is half the block pitch, the middle of the street. The height of 0.02 lifts
            // the dashes off the ground plane, which would otherwise share their depth.
            for (int dash = -4; dash <= 4; ++dash) parts.Plane({dash * 6, 0.02f, 35}, {3, 0.15f});
            // Without this, each side's rotation would add to the one before.
            parts.Pop();
        }
        batch.Add(*parts.Build(), std::vector{plain, facade}, Compose(center, {}));
    }
    batch.Build(top);

    MeshBuilder tree;
    tree.Paint(Color::Hex(0x5A4634)).Cylinder({}, {0, 3, 0}, 0.15f, 6, false);
    tree.Paint(Color::Hex(0x4F8A3C)).Sphere({0, 4.4f, 0}, 1.9f, 8);
    InstancedRenderer& forest = top.Add<InstancedRenderer>();
    forest.SetMaterial(plain);
    forest.SetInstances(tree.Build(), trees);
    forest.maxDrawDistance = 400.0f;

    AddMesh(top, MeshBuilder().Plane({}, Vec2(1400.0f)).Build(),
            Material::Lit(Color::Hex(0x505358)))
        .shadowCasting = ShadowCasting::Off;
}

void BuildCarAndView(Object& top, bool headLamps) {
    // Block centres lie at odd multiples of 35, so x = 0 is the middle of a street. The car stands
    // 2 m to its side and faces +Z, with most of the city ahead.
    Object& car = top.AddChild("Car", {2, 0, -400});
    const MeshPtr body =
        MeshBuilder().RoundedBox({0, 0.7f, 0}, {1.8f, 1.0f, 4.4f}, 0.4f, 14).Build();
    AddMesh(car, body, Material::Lit(Color::Hex(0xC4161C), 0.9f, 0.3f));
    for (const float x : {-0.6f, 0.6f}) {
        Light& lamp = car.AddChild("Lamp", {x, 0.7f, 2.2f}, Euler(10, 0, 0)).Add<Light>();
        lamp.kind = LightKind::Spot;
        lamp.range = 50.0f;
        lamp.spotAngle = 90.0f;
        // Lamps that are off still exist with zero intensity, so both variants have the same scene
        // objects.
        lamp.intensity = headLamps ? 2.0f : 0.0f;
    }
    top.AddChild("Sun", {}, Euler(48, 40, 0)).Add<Light>().kind = LightKind::Directional;
    // As a child of the car, the camera sits 7 m behind it and moves with it.
    Object& eye = car.AddChild("Camera", {0, 2.4f, -7}, Euler(6, 0, 0));
    eye.Add<Camera>();
    eye.Add<PostLayer>();
}

/// A software renderer shades pixels on every core, but vertices on the main thread alone.
void DrawStreet(benchmark::State& state) {
    ManualClock clock;
    Preferences preferences;
    World world({clock, preferences});
    Window window({.offscreen = true});
    Graphics graphics;
    Quality::SetLevel(static_cast<int>(state.range(0)));
    BuildStreets(Object::Create("Streets"));
    BuildCarAndView(Object::Create("View"), state.range(1));
    graphics.ReadScreen();

    const double start = bench::ThreadMilliseconds();
    for (auto _ : state) {
        world.RunFrame();
        window.Present();
    }
    state.counters["draw_calls"] = graphics.DrawCalls();
    state.counters["main_ms"] = (bench::ThreadMilliseconds() - start) / state.iterations();
    state.counters["triangles"] = graphics.Triangles();
}

// Four quality levels with lamps off and on make eight runs.
BENCHMARK(DrawStreet)
    ->ArgNames({"quality", "lamps"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// What the finished picture's pass costs at a full-size window: bloom, grading and the edge
/// filter, over a view of the street or over an empty one, where nearly all that the processor
/// does in a frame is that pass. Each frame waits for the device after each part; the medians, the
/// pass's share of the frame and the processor time of all the renderer's threads are what a busy
/// machine moves least.
void PostPass(benchmark::State& state) {
    ManualClock clock;
    Preferences preferences;
    World world({clock, preferences});
    Window window({.width = 1280, .height = 720, .offscreen = true});
    Graphics graphics;
    Quality::SetLevel(static_cast<int>(state.range(0)));
    if (state.range(1)) {
        BuildStreets(Object::Create("Streets"));
        BuildCarAndView(Object::Create("View"), false);
    } else {
        Object& eye = Object::Create("Camera");
        eye.Add<Camera>().clearMode = ClearMode::SolidColor;
        eye.Add<PostLayer>();
    }
    graphics.ReadScreen();
    // Switched on only after the scene is built and read back, and off again after the loop, since
    // measuring makes each frame wait.
    graphics.MeasurePasses(true);

    std::vector<double> post, frame;
    const double processStart = bench::ProcessMilliseconds();
    for (auto _ : state) {
        world.RunFrame();
        window.Present();
        // The frame's figure is the sum over its passes, so time spent outside them does not enter
        // post_share.
        double total = 0.0;
        for (int pass = 0; pass < RenderPassCount; ++pass) {
            total += graphics.Figures(RenderPass(pass)).milliseconds;
        }
        post.push_back(graphics.Figures(RenderPass::Post).milliseconds);
        frame.push_back(total);
    }
    const double processMilliseconds = bench::ProcessMilliseconds() - processStart;
    graphics.MeasurePasses(false);
    // Takes a copy, because sorting must not reorder the caller's samples. For an even count it
    // returns the upper middle value: with 40 samples, index 20, the 21st smallest. The list must
    // not be empty.
    const auto median = [](std::vector<double> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    };
    state.counters["post_median_ms"] = median(post);
    state.counters["frame_median_ms"] = median(frame);
    // This is a ratio of two medians, which may come from different frames, not the median of
    // per-frame shares.
    state.counters["post_share"] = median(post) / median(frame);
    state.counters["post_draws"] = graphics.Figures(RenderPass::Post).drawCalls;
    state.counters["processor_ms"] = processMilliseconds / static_cast<double>(state.iterations());
}

BENCHMARK(PostPass)
    ->ArgNames({"quality", "street"})
    ->ArgsProduct({{2}, {0, 1}})
    ->Iterations(40)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
