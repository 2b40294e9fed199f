/*
 * Measures what changing a car's look costs, both in the calls themselves and in the frames drawn
 * afterwards. Each benchmark builds a Stage, which puts the player's car in a scene, and reaches
 * that car through PlayerCar. The first four time calls to the paint, window tint, scratches,
 * plates and body kit; the last two time whole frames with cars left stock or dressed by PeerLook
 * and Scrape. All but the city one also count heap allocations, with the counter made after the
 * setup so that only the loop is counted.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "appearance/plates/vehicle_registration_view.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "game_stage.h"
#include "player_data/document/vehicle_profile.h"
#include "shell/scenes/scene_names.h"
#include "shell/vehicles/vehicle_roster.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;

/// The game in one scene, once the player's car stands in it and has settled.
struct Stage : bench::GameStage {
    Stage(Clock& clock, const char* scene, int quality = 2)
        : GameStage(clock, scene, quality,
                    [] { return TarmavionVehicleRuntime::ActiveVehicle(); }) {
        for (int i = 0; i < 4; ++i) Frame();
    }
};

// Dereferences the active vehicle unchecked, so a Stage must be alive when this is called.
Object& PlayerCar() {
    return TarmavionVehicleRuntime::ActiveVehicle()->Owner();
}

QRX::UserData::UserDataVehicleCosmetics PeerLook() {
    QRX::UserData::UserDataVehicleCosmetics look;
    look.paintMode = "metallic";
    look.paintMetallic = look.paintSmoothness = 0.5f;
    look.hasPaintColor = look.hasWheelColor = true;
    look.paintColor = {0.1f, 0.6f, 0.3f, 1.0f};
    look.wheelColor = {0.2f, 0.2f, 0.2f, 1.0f};
    return look;
}

/// A hard scrape down the left flank.
void Scrape(Object& car, int hit) {
    auto& scratches = car.GetOrAdd<VehiclePaintScratches>();
    // There are six spots along the flank, z from 1.4 back to -1.1, and the last argument takes
    // five values from 8 to 12, so a pair recurs only after 30 hits. Hit 7 lands at z 0.9 with 10.
    const Vec3 point = car.TransformPoint({-0.85f, 0.6f, 1.4f - 0.5f * (hit % 6)});
    scratches.AddImpact(point, car.TransformDirection(Axis::Right),
                        car.TransformDirection(Axis::Back) * 9.0f, 8.0f + hit % 5);
}

void PaintCar(benchmark::State& state) {
    ManualClock clock;
    Stage stage(clock, SceneNames::MainMenu);
    CarPaintManager& paint = *PlayerCar().GetInChildren<CarPaintManager>();
    int step = 0;
    // Made last, so its destructor reads the count before the stage is torn down and that work
    // stays out of the figure.
    bench::AllocationCounter counter(state);
    for (auto _ : state) {
        // step % 10 runs the channel from 0.0 to 0.9, so no iteration repeats the colours of the
        // one before; step 13 gives 0.3.
        paint.SetBaseColor(Color{0.1f * (step % 10), 0.4f, 0.8f});
        paint.SetWheelColor(Color{0.5f, 0.1f * (step % 10), 0.2f});
        paint.SetPaintProperties(0.1f * (step % 10), 0.5f);
        ++step;
    }
}
BENCHMARK(PaintCar)->Unit(benchmark::kMicrosecond);

void ApplySavedLook(benchmark::State& state) {
    ManualClock clock;
    Stage stage(clock, SceneNames::MainMenu);
    CarPaintManager& paint = *PlayerCar().GetInChildren<CarPaintManager>();
    CarWindowTint& tint = *PlayerCar().GetInChildren<CarWindowTint>();
    // Built once outside the loop, so every iteration applies the same look; from the second on,
    // the car has already been given it.
    const QRX::UserData::UserDataVehicleCosmetics look = PeerLook();
    bench::AllocationCounter counter(state);
    for (auto _ : state) {
        paint.ApplyNetworkProfile(&look);
        tint.SetTransparencyFromProfile(0.6f);
    }
}
BENCHMARK(ApplySavedLook)->Unit(benchmark::kMicrosecond);

void StampScratch(benchmark::State& state) {
    ManualClock clock;
    Stage stage(clock, SceneNames::MainMenu);
    Object& car = PlayerCar();
    Scrape(car, 0);  // the first stamp also changes the paint's shader
    // Goes on from hit 0, so the first timed scrape lands at z 0.9, not on the spot stamped above.
    int hit = 1;
    bench::AllocationCounter counter(state);
    for (auto _ : state) Scrape(car, hit++);
}
BENCHMARK(StampScratch)->Unit(benchmark::kMicrosecond);

/// Another player's registration and body kit, two of them in turn, as a pooled car is dressed.
void ApplyRegistrationAndKit(benchmark::State& state) {
    using Country = VehicleRegistrationCountry;
    ManualClock clock;
    Stage stage(clock, SceneNames::MainMenu);
    VehicleRegistrationView& plates = VehicleRegistrationView::Bind(PlayerCar());
    CarTuningAnchors& kit = *PlayerCar().Get<CarTuningAnchors>();
    const std::array<QRX::UserData::UserDataRegistration, 2> numbers{{
        {"AB123", "10", Country::Azerbaijan},
        {"123ABC", "01", Country::Kazakhstan, true, false},
    }};
    // Only the first kit names a Roof, so switching covers a part that one kit lacks as well as
    // two whose numbers change.
    const std::array<std::map<std::string, int, std::less<>>, 2> kits{{
        {{"Spoiler", 2}, {"Roof", 1}, {"SGU", 8}},
        {{"Spoiler", 1}, {"SGU", 22}},
    }};
    int step = 0;
    bench::AllocationCounter counter(state);
    for (auto _ : state) {
        plates.Apply(numbers[step % 2]);
        ApplyProfileBodyKit(kit, kits[step % 2]);
        ++step;
    }
}
BENCHMARK(ApplyRegistrationAndKit)->Unit(benchmark::kMicrosecond);

/// Frames of the menu with its car stock (0) or painted, tinted and scratched (1).
void LookedAfterFrames(benchmark::State& state) {
    ManualClock clock;
    Stage stage(clock, SceneNames::MainMenu);
    if (state.range(0)) {
        Object& car = PlayerCar();
        const QRX::UserData::UserDataVehicleCosmetics look = PeerLook();
        car.GetInChildren<CarPaintManager>()->ApplyNetworkProfile(&look);
        car.GetInChildren<CarWindowTint>()->SetTransparency(0.7f);
        for (int hit = 0; hit < 6; ++hit) Scrape(car, hit);
    }
    // Half a second of game time passes before counting, which keeps the first frames after the
    // dressing out of the figures.
    for (int i = 0; i < 30; ++i) {
        clock.Advance(1.0 / 60.0);
        stage.Frame();
    }
    bench::AllocationCounter counter(state);
    for (auto _ : state) {
        clock.Advance(1.0 / 60.0);
        stage.Frame();
    }
}
BENCHMARK(LookedAfterFrames)
    ->ArgName("looked_after")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

/// Six roster cars in a row before the player in the city, stock (0) or each painted, tinted and
/// scratched (1).
void DrawCityWithSixCars(benchmark::State& state) {
    // The stage is rebuilt in each iteration; with manual time only what goes to SetIterationTime
    // below counts, so loading and spawning are left out.
    for (auto _ : state) {
        ManualClock clock;
        Stage stage(clock, SceneNames::City);
        Object& player = PlayerCar();
        for (int i = 0; i < 6; ++i) {
            const TemplatePtr kind =
                TarmavionVehicleRoster::TryGet(i % TarmavionVehicleRoster::Count());
            // Two columns 2.6 to either side and three rows 6 apart: i = 3 gives i / 2 = 1, so x
            // is 2.6 and z is 14.
            const Vec3 place =
                player.TransformPoint({(i % 2 ? 2.6f : -2.6f), 0.3f, 8.0f + 6.0f * (i / 2)});
            Traxvel_CarControllerV3& car =
                Traxvel::ProduceTraxvel(*kind, place, player.Rotation(), false, false, false);
            car.externalController = true;
            if (!state.range(0)) continue;
            QRX::UserData::UserDataVehicleCosmetics look = PeerLook();
            look.paintColor = {0.15f * i, 0.3f, 0.9f - 0.1f * i, 1.0f};
            car.Owner().GetInChildren<CarPaintManager>()->ApplyNetworkProfile(&look);
            car.Owner().GetInChildren<CarWindowTint>()->SetTransparencyFromProfile(0.8f);
            for (int hit = 0; hit < 4; ++hit) Scrape(car.Owner(), hit);
        }
        double total = 0.0;
        constexpr int Settling = 20, Timed = 60;
        for (int i = 0; i < Settling + Timed; ++i) {
            clock.Advance(1.0 / 60.0);
            const double time = stage.Frame();
            if (i >= Settling) total += time;
        }
        // The total is in milliseconds and manual time is in seconds: 480 ms over 60 frames is 8
        // ms, reported as 0.008.
        state.SetIterationTime(total / Timed / 1000.0);
        state.counters["draw_calls"] = stage.graphics.DrawCalls();
    }
}
BENCHMARK(DrawCityWithSixCars)
    ->ArgName("looked_after")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
