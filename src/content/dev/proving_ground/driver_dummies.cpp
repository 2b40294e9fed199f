/*
 * Seats five dummies side by side and has them follow the active car. AddDummy builds one seat
 * with its wheel, person and pose settings; AddDriverDummies adds the input adapters and hands
 * them to Puppeteer. Each frame that component reads the car's gear and steering and writes them
 * to the adapters, and the steering also straight to the last driver.
 */
#include "content/dev/proving_ground/driver_dummies.h"

#include "content/cars/cockpit_fittings.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "procedural/characters/person.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/driver/driver_inputs.h"
#include "vehicle_views/driver/driver_pose_controller.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;
using Driver = DriverPoseController;
using Mode = DriveAvatarInputType;

namespace {

// Positions in the seat's own space. The frame's beams and the objects for the wheel and the lever
// hand are both placed from hub and knob, so changing them here keeps the two together.
constexpr Vec3 hips{0.0f, 0.3f, 0.0f}, hub{0.0f, 0.68f, 0.4f}, knob{0.33f, 0.45f, 0.3f};
constexpr float wheelRadius = 0.175f;

/// Plays the vehicle that the dummies' adapters serve.
class Puppeteer final : public Component {
public:
    Ref<DriverGenericController> generic;
    Ref<DriverAxisInputAdapter> axes;
    Ref<DriverGearInputAdapter> gearNumber;
    Ref<DriverAxisGearInputAdapter> gearName;
    Ref<Driver> handFed;

private:
    void OnFrame() override {
        const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
        // With no active car nothing is written, so the adapters keep the values they were last
        // given.
        if (!car) return;
        // Gears are passed on one higher than the car counts them: a currentGear of 2 becomes the
        // number 3 and the text "3". When direction is negative the text is "R", but the number is
        // still currentGear plus one.
        generic->currentGear = gearNumber->vehicleGear_Value = car->currentGear + 1;
        gearName->gearText = car->direction < 0 ? "R" : std::to_string(car->currentGear + 1);
        axes->vehicleAxis_Horizontal = handFed->vehicleHorizontalInput = car->steerSignal;
    }
};

Driver& AddDummy(Object& bench, Mode mode) {
    // The material and both meshes are static: they are made on the first call and shared by all
    // the dummies.
    static const MaterialPtr dark = Material::Lit(Color::Hex(0x303237));
    static const MeshPtr frame = MeshBuilder()
                                     .Box({0.0f, 0.1f, 0.05f}, {0.5f, 0.2f, 0.5f})
                                     .Beam({0.0f, 0.0f, 0.9f}, hub, Vec2(0.04f))
                                     .Beam(Flat(knob), knob, Vec2(0.025f))
                                     .Build();
    static const MeshPtr rim = MeshBuilder()
                                   .Box({}, {2.0f * wheelRadius, 0.04f, 0.02f})
                                   .Push({}, Euler(90.0f, 0.0f, 0.0f))
                                   .Torus({}, wheelRadius, 0.016f, 16, 4)
                                   .Pop()
                                   .Build();
    // ChildCount is read before the new seat is added, so the seats stand at 0, 0.9, 1.8, 2.7 and
    // 3.6. This counts on the bench holding nothing but seats; another child would shift the ones
    // after it.
    Object& seat = bench.AddChild("Seat", Axis::Right * (0.9f * bench.ChildCount()));
    Object &wheel = seat.AddChild("Wheel", hub), &avatar = seat.AddChild("Dummy");
    AddMesh(seat, frame, dark);
    AddMesh(wheel, rim, dark);

    Driver& driver = avatar.Add<Driver>();
    driver.vehicleAnimator = AddSeatedPerson(avatar, PasserBy(static_cast<int>(mode)));
    driver.vehicleAvatarSettings = std::make_shared<DriverPoseSettings>(DriverPoseSettings{
        .vehicleIkActive = true,
        .vehicleAvatarPosition = hips,
        .vehicleTorsoCurve = Curve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}}),
        .vehicleMaxLeanLeft = 6.0f,
        .vehicleMaxLeanRight = -6.0f,
        .vehicleAvatarInputType = mode,
        .vehicleShiftCurve = Curve::Smooth({{0.4f, 0.0f}, {0.85f, 1.0f}}),
        .vehicleSteeringTargets =
            mode == Mode::Player ? DriveSteeringTargets::All : DriveSteeringTargets::Two});
    driver.vehicleObeyBodyVisibilitySetting = false;
    driver.vehicleSteeringWheel = wheel;
    driver.vehicleHandShift = seat.AddChild("On Lever", knob);
    // Lies 30% of the way from the lever to the wheel's hub: x goes from 0.33 to 0.231, since the
    // hub is at 0.
    driver.vehicleReturnShiftTarget = seat.AddChild("Toward Lever", Lerp(knob, hub, 0.3f));
    FitGrips(driver, wheelRadius);
    // Has to come after the meshes, the person and the grips, since it reaches only renderers that
    // exist by now.
    for (Renderer* part : seat.GetAllInChildren<Renderer>()) part->maxDrawDistance = 40.0f;
    return driver;
}

}  // namespace

void AddDriverDummies(Object& bench) {
    auto& puppeteer = bench.Add<Puppeteer>();
    puppeteer.generic = bench.Add<DriverGenericController>();
    puppeteer.axes = bench.Add<DriverAxisInputAdapter>();
    AddDummy(bench, Mode::Player);
    AddDummy(bench, Mode::AxisAdapter);
    // The two gear adapters go on their own driver's object, while generic and axes sit on the
    // bench, above the whole row. The order of these calls is also the order of the seats.
    puppeteer.gearNumber = AddDummy(bench, Mode::GearAdapter).Owner().Add<DriverGearInputAdapter>();
    puppeteer.gearName =
        AddDummy(bench, Mode::AxisGearAdapter).Owner().Add<DriverAxisGearInputAdapter>();
    puppeteer.handFed = AddDummy(bench, Mode::Custom);
}

}  // namespace Tarmavion::Content::ProvingGround
