/*
 * Puts the roster's first car into a small scene with ground and a wall, gives it a velocity, and
 * counts the renderers that carry scratch stamps afterwards. Begin registers and starts the scene,
 * then calls Spawn, which fills the shared `car` reference; Launch and the counting helpers read
 * that reference, so they must come after it. The first test also carries a snapshot of the marks
 * from a destroyed car over to a fresh one.
 */
#include "appearance/paint/car_paint_manager.h"
#include "appearance/scratches/vehicle_paint_scratches.h"
#include "driver/game_driver.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/world.h"
#include "procedural/cars/ground_material.h"
#include "shell/vehicles/vehicle_roster.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"

namespace {

using namespace engine;
using namespace Tarmavion;

/// The player in the first car of the roster, on asphalt, with a wall across the way ahead.
class Scratches : public testing::Test {
protected:
    static constexpr Vec3 Grid{50.0f, 0.0f, 50.0f};
    static constexpr float WallZ = 12.0f;  // metres ahead of the grid

    static void BuildTrack(Object& top) {
        // The centre lies 1 m down and the box is 2 m high, so its top comes at y = 0, the height
        // of Grid.
        top.AddChild("Ground", {0.0f, -1.0f, 0.0f})
            .Add<BoxCollider>(Vec3(1000.0f, 2.0f, 1000.0f))
            .SetMaterial(Content::GroundMaterial("Asphalt"));
        top.AddChild("Wall", Grid + Vec3(0.0f, 1.0f, WallZ))
            .Add<BoxCollider>(Vec3(20.0f, 2.0f, 1.0f));
    }

    void Begin() {
        // The scene name must match the one registered in `prepare`, or there is no such scene to
        // start.
        game.Start({.scene = "Wall Track",
                    .prepare = [] { Scenes::AddSimple("Wall Track", BuildTrack); }});
        Spawn();
    }

    void Spawn() {
        car =
            Traxvel::ProduceTraxvel(*TarmavionVehicleRoster::TryGet(0), Grid, {}, true, true, true);
        // One second lets the new car settle on its wheels before a test acts on it.
        game.Advance(1.0);
    }

    /// Sets the car moving at `velocity`, and lets it run for so long.
    void Launch(Vec3 velocity, double seconds) {
        car->Rigid().SetVelocity(velocity);
        game.Advance(seconds);
    }

    VehiclePaintScratches* ScratchesOf() const { return car->Owner().Get<VehiclePaintScratches>(); }

    // Counts renderers with at least one stamp, not the stamps, and takes in inactive ones. A car
    // without the component gives 0 too, so a zero alone does not prove that the component is
    // there.
    int MarkedPanels() const {
        const VehiclePaintScratches* scratches = ScratchesOf();
        if (!scratches) return 0;
        int marked = 0;
        for (const Renderer* part : car->Owner().GetAllInChildren<Renderer>(Inactive::Include)) {
            marked += scratches->StampCount(*part) > 0;
        }
        return marked;
    }

    support::GameDriver game;
    Ref<Traxvel_CarControllerV3> car;
};

TEST_F(Scratches, AWallHitMarksTheNoseAndTheCarOfTheNextSpawnIsClean) {
    Begin();
    // At 10 m/s for 2 s the car could cover 20 m, well past the wall 12 m ahead.
    Launch(Axis::Forward * 10.0f, 2.0);
    ASSERT_TRUE(ScratchesOf());
    EXPECT_TRUE(ScratchesOf()->Scratched());
    EXPECT_GT(MarkedPanels(), 0);
    const Material& paint = *car->Owner().Get<CarPaintManager>()->BodyPaintInstance();
    EXPECT_EQ(paint.GetShader().Name(), "ScratchedPaint");

    // Taken while the first car still exists; the string outlives the Destroy below.
    const std::optional<std::string> snapshot = ScratchesOf()->EncodeSnapshot(1000);
    ASSERT_TRUE(snapshot);

    car->Owner().Destroy();
    Spawn();
    EXPECT_EQ(MarkedPanels(), 0);
    EXPECT_EQ(car->Owner().Get<CarPaintManager>()->BodyPaintInstance()->GetShader().Name(),
              "Standard");

    // Another player's car of the same kind shows the same marks on the same panels.
    auto& remote = car->Owner().GetOrAdd<VehiclePaintScratches>();
    remote.ApplyRemoteSnapshot(*snapshot);
    EXPECT_GT(MarkedPanels(), 0);
    // Unreadable data clears the marks of the good snapshot instead of leaving them.
    remote.ApplyRemoteSnapshot("garbage");
    EXPECT_EQ(MarkedPanels(), 0);
}

TEST_F(Scratches, AFlatLandingOnTheWheelsLeavesNoMark) {
    Begin();
    car->Owner().SetPosition(Grid + Axis::Up * 2.5f);
    Launch(Axis::Down * 6.0f, 2.0);
    EXPECT_EQ(MarkedPanels(), 0);
}

TEST_F(Scratches, SwitchingTheSettingOffClearsThemAndKeepsThemAway) {
    Begin();
    Launch(Axis::Forward * 10.0f, 2.0);
    ASSERT_GT(MarkedPanels(), 0);
    VehiclePaintScratches::SetEnabled(false);
    EXPECT_EQ(MarkedPanels(), 0);
    EXPECT_FALSE(ScratchesOf()->Scratched());

    // The fallback is 1, so the 0 must come from a stored value and not from a missing key.
    EXPECT_EQ(Prefs().GetInt(VehiclePaintScratches::PreferenceKey, 1), 0);
    // Backs off first, so that the second run has room to hit the wall again, and faster than
    // before.
    Launch(Axis::Back * 10.0f, 2.0);
    Launch(Axis::Forward * 12.0f, 2.5);
    EXPECT_EQ(MarkedPanels(), 0);
}

}  // namespace
