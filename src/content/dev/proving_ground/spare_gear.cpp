/*
 * Fits the player's car with signal sounds and a small gauge pod, fills a page of extra gauges and
 * can photograph the car for an icon. The fittings are set up once, when the car is built. The
 * icon button instead looks up the active vehicle when it is pressed, and makes and destroys its
 * own little scene within that one call.
 */
#include "content/dev/proving_ground/spare_gear.h"

#include "content/cars/car_portrait.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "procedural/sounds/sounds.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_views/instruments/dashboard_objects.h"
#include "vehicle_views/instruments/simple_dashboard.h"
#include "vehicle_views/props/car_icon_maker.h"
#include "vehicle_views/props/cockpit_props.h"
#include "vehicle_views/sounds/signal_sound_components.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;

namespace {

void FitSignals(Object& car) {
    // Makes a silent source on the car and returns it for the caller to wire up; nothing plays
    // until a component starts it.
    const auto source = [&](const char* name, float volume, bool loop) -> AudioSource& {
        return Traxvel_Core::NewAudioSource(car, {.name = name,
                                                  .mixer = Traxvel_Settings::Instance().audioMixer,
                                                  .volume = volume,
                                                  .loop = loop,
                                                  .playNow = false});
    };
    auto& siren = car.Add<SirenController>();
    // One looping source serves all the siren clips, while the indicator's source below does not
    // loop, as tick and tack are single sounds.
    siren.audioSource = source("Siren", 0.4f, true);
    siren.wailClip = Sounds::SirenWail();
    siren.yelpClip = Sounds::SirenYelp();
    siren.hiloClip = Sounds::SirenHiLo();
    siren.manualClip = Sounds::SirenManual();
    siren.airhornClip = Sounds::AirHorn();

    // The lamps take this one for theirs, and it has no clip: a car has only one tick.
    source("Indicator Sound AudioSource", 0.0f, false);
    auto& blinker = car.Add<BlinkerTickTack>();
    blinker.audioSource = source("Tick-Tack", 0.3f, false);
    blinker.tickClip = Sounds::IndicatorTick();
    blinker.tackClip = Sounds::IndicatorTock();
}

/// Photographs the player's car far above the ground, where nothing else is in the picture.
void SaveCarIcon() {
    const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    // Leaves before the studio is created, so without an active vehicle nothing is left to clean
    // up.
    if (!car) return;
    Object& studio = Object::Create("Icon Studio");
    studio.SetPosition(Axis::Up * 1000.0f);
    // The pose is reset after adoption, so the copy stands at the studio's origin wherever the
    // real car is. The camera's place is relative to that point.
    studio.Adopt(CopyEmptyCar(car->Owner())).SetLocalPose({});

    constexpr Vec3 eye{-5.5f, 2.4f, 7.0f};
    Camera& camera =
        studio.AddChild("Camera", eye, LookRotation(Axis::Up * 0.7f - eye)).Add<Camera>();
    camera.SetEnabled(false);
    camera.fieldOfView = 20.0f;
    // The ground is about 1000 m below, twice as far as this, so it falls outside the picture even
    // if the view is turned down.
    camera.farClip = 500.0f;
    camera.clearMode = ClearMode::SolidColor;
    auto& maker = studio.Add<CarIconMaker>();
    // Taken from the maker rather than written out again, so that the background and the key
    // colour cannot drift apart.
    camera.background = maker.keyColor;
    maker.iconCamera = camera;
    maker.renderTexture = std::make_shared<RenderTexture>(512, 288);
    // Needs the camera and the texture to be set first. The studio is destroyed straight
    // afterwards, and the copied car and the camera go with it.
    maker.MakeIcon();
    studio.Destroy();
}

}  // namespace

void FitSpareGear(Traxvel_CarControllerV3& car, Vec3 eyes) {
    // Materials and meshes are static, so they are made on the first call and shared by later
    // cars.
    static const MaterialPtr plastic = Material::Lit(Color::Hex(0x22242A));
    static const MaterialPtr orange = Material::Unlit(Color::Hex(0xFF4A2A));
    static const MeshPtr face = MeshBuilder().Disc({}, Axis::Back, 0.035f, 16).Build();
    // The box reaches from 0.003 below the pivot to 0.031 above it, inside the face's radius of
    // 0.035. Its offset along z puts it in front of the face, on the driver's side.
    static const MeshPtr pointer =
        MeshBuilder().Box({0.0f, 0.014f, -0.003f}, {0.003f, 0.034f, 0.002f}).Build();
    // The spoke is as long as the ring is wide, 0.07, and only the ring is turned upright, between
    // Push and Pop.
    static const MeshPtr wheel = MeshBuilder()
                                     .Box({}, {0.07f, 0.008f, 0.004f})
                                     .Push({}, Euler(90.0f, 0.0f, 0.0f))
                                     .Torus({}, 0.035f, 0.004f, 16, 4)
                                     .Pop()
                                     .Build();
    FitSignals(car.Owner());

    // With the eyes at (0, 1.3, 0.9) the pod is at (0, 1.1, 1.4), about 0.54 m away and well
    // within the parts' draw distance of 2 m.
    Object& pod = car.Owner().AddChild("Gauge Pod", eyes + Vec3(0.0f, -0.2f, 0.5f));
    const auto part = [&](const char* name, float x, MeshPtr mesh,
                          MaterialPtr material) -> Object& {
        MeshRenderer& drawn = AddMesh(pod.AddChild(name, Axis::Right * x), mesh, material);
        drawn.maxDrawDistance = 2.0f;
        drawn.shadowCasting = ShadowCasting::Off;
        return drawn.Owner();
    };
    // Face and wheel sit 0.05 to either side of the middle, and with radii of about 0.035 they
    // leave a gap between them.
    part("Face", 0.05f, face, plastic);
    auto& needle = pod.Add<DashboardSpeedNeedle>();
    needle.needleTransform = part("Needle", 0.05f, pointer, orange);
    // Not linear: the first 30% of the speed range takes half of the needle's sweep, which makes
    // low speeds easier to read.
    needle.speedToAngle = Curve::Smooth({{0.0f, 0.0f}, {0.3f, 0.5f}, {1.0f, 1.0f}});
    needle.rotationAxis = Axis::Back;
    part("SteeringWheel", -0.05f, wheel, plastic);
    pod.Add<MobileSteeringWheel>().maxSteeringAngle = -120.0f;
}

void FillSpareGauges(const Node& page, const DrivingHud&) {
    const auto row = page.Row("Gauges", {.spacing = 12.0f, .stretch = false}).Height(84.0f);
    const auto dial = row.Shape("Tachometer", Colors::White, ui::Image::Round).Size(84, 84);
    const auto needle = dial.Group("Needle");
    needle.Shape("Mark", Colors::Black).At(Anchor::Top, {0, -4}).Size(4, 40);

    auto& dashboard = row.Add<SimpleDashboard>();
    dashboard.tachNeedle = needle;
    // The angle falls as the engine speeds up, through a sweep of 260 in all.
    dashboard.minTachAngle = 130.0f;
    dashboard.maxTachAngle = -130.0f;
    dashboard.redlineRPM = 6000.0f;
    dashboard.speedometerImage = dial;
    dashboard.speedText.label = row.Label("Rounded Speed", "0").Align(Anchor::Center).Size(90, 84);
    row.Label("Whole Speed", "0").Align(Anchor::Center).Size(90, 84).Add<Speedometer>();

    // The handler takes no car, so the button keeps working when another vehicle becomes the
    // active one.
    page.Button("Save Icon", "Save a car icon", Tone::Glass)
        .FontSize(19.0f)
        .Height(56.0f)
        ->Bind("Save", SaveCarIcon);
}

}  // namespace Tarmavion::Content::ProvingGround
