#pragma once

#include <gtest/gtest.h>

#include "content/cars/plain_car.h"
#include "driver/game_driver.h"
#include "engine/physics/rigid_body.h"
#include "procedural/cars/ground_material.h"
#include "vehicle_sim/helpers/burnout_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_sim/wheel/wheel.h"

namespace support {

/// The plain car, at rest and facing +z, on ten kilometres of level asphalt.
class TestTrack : public testing::Test {
protected:
    using Key = engine::Key;

    static constexpr int Drift = 0, Racing = 1;
    static constexpr engine::Vec3 Grid{50.0f, 0.0f, 50.0f};

    void Begin(int preset = Racing, const Tarmavion::Content::RunningGear& gear = {}) {
        Begin(*Tarmavion::Content::PlainCar(gear), preset);
    }

    void Begin(const engine::Template& vehicle, int preset = Racing) {
        const auto build = [this](engine::Object& top) { Build(top); };
        game.Start(
            {.scene = "Track", .prepare = [=] { engine::Scenes::AddSimple("Track", build); }});
        Tarmavion::Traxvel::SetBehavior(preset);
        car = Tarmavion::Traxvel::ProduceTraxvel(vehicle, Grid, {}, true, true, true);
        game.Advance(1.0);
    }

    /// Leaves W held.
    void AccelerateTo(float kmh) {
        game.Hold(Key::W);
        ASSERT_TRUE(game.AdvanceUntil([&] { return car->speed >= kmh; }, 60.0)) << car->speed;
    }

    /// Calls `watch` after every frame of so many seconds.
    void Watch(double seconds, const std::function<void()>& watch) {
        for (double time = 0.0; time < seconds; time += game.frameSeconds) {
            game.Frames();
            watch();
        }
    }

    engine::Vec3 Position() const { return car->Rigid().Position(); }
    /// Degrees right of +z.
    float Heading() const { return engine::DeltaAngle(0.0f, car->Owner().EulerAngles().y); }
    /// Degrees by which the nose points right of the way the car is going.
    float SlideAngle() const {
        return engine::SignedAngle(engine::Flat(car->Rigid().Velocity()),
                                   engine::Flat(car->Owner().Forward()), engine::Axis::Up);
    }
    /// Degrees off upright.
    float Lean() const { return engine::Angle(car->Owner().Up(), engine::Axis::Up); }

    std::function<void(engine::Object& top)> scenery;  ///< set before Begin, to add to the scene
    GameDriver game;
    engine::Ref<Tarmavion::Traxvel_CarControllerV3> car;

private:
    void Build(engine::Object& top) const {
        top.AddChild("Ground", {0.0f, -1.0f, 0.0f})
            .Add<engine::BoxCollider>(engine::Vec3(10000.0f, 2.0f, 10000.0f))
            .SetMaterial(Tarmavion::Content::GroundMaterial("Asphalt"));
        top.AddChild("Burnout").Add<Tarmavion::BurnoutController>();
        if (scenery) scenery(top);
    }
};

}  // namespace support
