/*
 * Wires the doors, lamps, instruments and cockpit props of a built car to the components that run
 * them. Door and lamp controllers go on the car's object, those of the dials, screen and props in
 * the cabin. Lighting is the involved part: it registers a beam for each lamp and a surface for
 * each lens, and joins the lenses of a left and right pair into one mesh. Lamp glasses and joined
 * meshes are kept for the run and shared between cars.
 */
#include "content/cars/cockpit_fittings.h"

#include <map>
#include <optional>
#include <tuple>

#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/per_run.h"
#include "engine/ui/text/world_label.h"
#include "localization/localized_text.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/doors/car_root.h"
#include "vehicle_views/instruments/dashboard_objects.h"
#include "vehicle_views/instruments/dashboard_screen.h"
#include "vehicle_views/lamps/vehicle_lighting_controller.h"
#include "vehicle_views/props/cockpit_props.h"

namespace Tarmavion::Content {

using namespace engine;
using Lamps = VehicleLightingController;
using LightType = Traxvel_Light::LightType;

namespace {

constexpr float lensBrightness = 2.2f;
constexpr int mostGears = 8;

unsigned FunctionOf(LightType type, bool hasTailLamps) {
    using Function = Lamps::Function;
    switch (type) {
        case LightType::HeadLight: return Function::Head;
        case LightType::HighBeamHeadLight: return Function::High;
        // On a car without tail lamps the brake lamps do both jobs.
        case LightType::BrakeLight: return Function::Brake | (hasTailLamps ? 0 : Function::Tail);
        case LightType::ParkLight: return Function::Tail;
        case LightType::ReverseLight: return Function::Reverse;
        case LightType::Indicator: return Function::Indicator;
        case LightType::Interior: return Function::Interior;
        default: return Function::None;
    }
}

/// The lamp glasses made in this run, by the lens they copy.
struct LampGlasses {
    std::map<MaterialPtr, MaterialPtr> byLens;
};

const MaterialPtr& AsLampGlass(const MaterialPtr& lens) {
    auto& twins = PerRun<LampGlasses>().byLens;
    // A lens not seen before gets a null entry here, which is then filled; later cars find the
    // same glass. The map does not move its entries, so the returned reference stays good.
    MaterialPtr& twin = twins[lens];
    if (!twin) {
        twin = lens->Copy();
        twin->SetShader(Shader::Get("Lamp"));
    }
    return twin;
}

/// The lens meshes made in this run that carry a lens and its mirror image across the car.
struct LensPairs {
    std::vector<std::tuple<const Mesh*, Mat4, MeshPtr>> made;
};

/// A lamp's twin across the car: the next lamp, of its type, on the right, with the same lens.
const CarModel::Lamp* RightTwin(const std::vector<CarModel::Lamp>& lamps, size_t left) {
    using Side = Traxvel_Light::IndicatorSide;
    if (left + 1 >= lamps.size()) return nullptr;
    const CarModel::Lamp &lamp = lamps[left], &twin = lamps[left + 1];
    const bool paired = lamp.lens && twin.lens && lamp.lens->mesh == twin.lens->mesh &&
                        lamp.lens->GetMaterial() == twin.lens->GetMaterial() &&
                        lamp.light->lightType == twin.light->lightType &&
                        lamp.light->indicatorSide == Side::Left &&
                        twin.light->indicatorSide == Side::Right;
    return paired ? &twin : nullptr;
}

/// Gives the right lens the left one's glass too, in the right lens's own axes, so that a pair is
/// one draw; the left lens is hidden. Returns the car's middle plane in those axes, which parts
/// the halves that the lamp shader lights apart.
Vec4 JoinLenses(const Object& car, MeshRenderer& left, MeshRenderer& right) {
    const Mat4 leftInRight = right.Owner().WorldToLocal() * left.Owner().LocalToWorld();
    auto& made = PerRun<LensPairs>().made;
    const auto known = std::ranges::find_if(made, [&](const auto& pair) {
        // The match is exact, so a tiny difference in placement costs another mesh but does not
        // give a wrong one.
        return std::get<0>(pair) == right.mesh.get() && std::get<1>(pair) == leftInRight;
    });
    if (known != made.end()) {
        right.mesh = std::get<2>(*known);
    } else {
        MeshBuilder pair;
        // The transform holds between Push and Pop, so it moves the left lens alone; the right one
        // is already in its own axes.
        pair.Append(*right.mesh).Push(leftInRight).Append(*left.mesh).Pop();
        made.emplace_back(right.mesh.get(), leftInRight, pair.Build());
        right.mesh = std::get<2>(made.back());
    }
    left.forcedOff = true;
    const Mat4 rightInCar = car.WorldToLocal() * right.Owner().LocalToWorld();
    // A plane is carried into the lens's axes by the transpose of the matrix that takes points out
    // of them. The car's middle is x = 0, or (1, 0, 0, 0). For an unturned right lens at x 0.6
    // this gives (1, 0, 0, 0.6): zero at lens x -0.6, positive on the right half, negative on the
    // left.
    return glm::transpose(rightInCar) * Vec4(Axis::Right, 0.0f);
}

void FitNeedles(const CarModel::Cabin& cabin) {
    auto& dials = cabin.root->Add<Traxvel_DashboardObjects>();
    dials.rPMDial = {cabin.tachometer.degreesPerUnit, cabin.tachometer.needle};
    dials.speedDial = {cabin.speedometer.degreesPerUnit, cabin.speedometer.needle};
    dials.fuelDial = {cabin.fuelGauge.degreesPerUnit, cabin.fuelGauge.needle};
    dials.heatDial = {cabin.heatGauge.degreesPerUnit, cabin.heatGauge.needle};
    dials.animateTachometerOnStart = dials.animateSpeedometerOnStart = true;
    dials.maxRPMAnimationValue = cabin.tachometer.fullScale;
    dials.maxSpeedAnimationValue = cabin.speedometer.fullScale;

    Object& bulb = cabin.dialFaces->Owner().AddChild("Dial Light", {0.0f, 0.04f, -0.1f});
    Light& light = bulb.Add<Light>();
    light.color = Color::Hex(0xFFD9A8);
    light.range = 0.45f;
    light.intensity = 0.0f;
    dials.interiorLights = {{light, 0.9f, LightRenderMode::PerVertex}};
}

void FitScreen(const CarModel::Cabin& cabin) {
    MeshRenderer& face = *cabin.screen.face;
    // The readout stands 2 millimetres off the face, so that the text does not fight with the
    // screen's surface. The pose is local to the face's parent, so it fits under cabin.root only
    // if the two share their axes.
    const Pose front = face.Owner().LocalPose() * Pose{Axis::Back * 0.002f};
    Object& readout = cabin.root->AddChild("Readout", front.position, front.rotation);

    auto& glow = readout.Add<DashboardScreenEffect>();
    glow.screenRenderers = {{face}};
    glow.screenColor = Color::Hex(0x0B2238);
    glow.emissionIntensity = 0.25f;
    glow.textColor = Color::Hex(0xDDF3FF);
    // The text is centred in a box as large as the screen, so `place` is the offset of its middle
    // from the screen's. The font size is ten times the height: 0.062 gives 0.62. The label also
    // joins glow.texts, and that entry is what is returned.
    const auto write = [&](Object& parent, const std::string& text, Vec2 place, float height) {
        auto& label = parent.AddChild("Text", {place, 0.0f}).Add<ui::WorldLabel>();
        label.GetBox().SetSize(cabin.screen.size);
        label.SetText(text);
        label.font = ui::FontFace::SemiBold;
        label.fontSize = height * 10.0f;
        label.align = ui::Anchor::Center;
        label.tabularDigits = true;
        label.GetRenderer().maxDrawDistance = face.maxDrawDistance;
        return glow.texts.emplace_back(label);
    };

    auto& display = readout.Add<DashboardSpeedDisplay3D>();
    display.speedText3D.label = write(readout, "0", {-0.032f, 0.01f}, 0.062f);
    QRX::Localization::LocalizedText::Bind(*write(readout, "km/h", {-0.032f, -0.036f}, 0.018f),
                                           "units.speed");
    display.gearText3D = write(readout, "P", {0.07f, 0.02f}, 0.042f);

    Object& gears = readout.AddChild("Gears");
    auto& transmission = readout.Add<TransmissionManager>();
    // The digits lie on one spot, all hidden at first, and gear n is gearModels[n - 1]. The
    // reverse arrow below takes the same spot.
    for (int gear = 1; gear <= mostGears; ++gear) {
        Object& digit = write(gears, std::to_string(gear), {0.07f, -0.026f}, 0.03f)->Owner();
        digit.SetActive(false);
        transmission.gearModels.emplace_back(digit);
    }
    auto& direction = readout.Add<VehicleDirectionIndicator>();
    direction.forwardIndicators = {gears};
    direction.reverseIndicators = {write(readout, "↓", {0.07f, -0.026f}, 0.03f)->Owner()};
}

}  // namespace

void FitDoors(const CarModel& model) {
    auto& root = model.car->Owner().Add<CarRoot>();
    root.carController = model.car;
    for (const CarModel::Door& door : model.doors) {
        auto& hinge = door.panel->Add<CarDoorReference>();
        // This is a plain cast, so Opening and CarDoorType must keep matching values.
        hinge.doorType = static_cast<CarDoorType>(door.opening);
        hinge.openLocalEuler = door.openEuler;
        root.doors.emplace_back(hinge);
    }
}

void FitLighting(const CarModel& model) {
    constexpr Lamps::Switches allButHighBeam{true, false, true, true, true, true, true};
    const bool hasTailLamps = std::ranges::any_of(model.lamps, [](const CarModel::Lamp& lamp) {
        return lamp.light->lightType == LightType::ParkLight;
    });
    auto& lamps = model.car->Owner().Add<Lamps>();
    struct Pair {
        Lamps::Channel left;  ///< of the lens that the right one draws as well
        Vec4 middle;          ///< of the car, in the right lens's axes
    };
    // Carries the left lens's channel and the middle plane to the next pass of the loop, where the
    // right lens picks them up.
    std::optional<Pair> pair;
    for (size_t i = 0; i < model.lamps.size(); ++i) {
        const auto& [lamp, lens] = model.lamps[i];
        lamp->externallyManaged = true;
        Light& light = *lamp->LightSource();
        const unsigned function = FunctionOf(lamp->lightType, hasTailLamps);
        const int side = lamp->indicatorSide == Traxvel_Light::IndicatorSide::Left ? -1 : 1;
        // The model's intensity is what the lamp gives in its usual use.
        const float usualLevel = std::max(Lamps::Level(function, allButHighBeam),
                                          Lamps::Level(function, {.high = true}));
        // Dividing by the usual level makes the lamp give the model's intensity at that level: 3
        // at a level of 0.6 is stored as 5. The high beam alone is tried too, for a lamp that the
        // other switches leave dark.
        lamps.beams.push_back({lamp, light, function, side, light.intensity / usualLevel,
                               light.Owner().LocalRotation()});
        // A lamp without a lens gives a beam and no surface. No pair is pending here, as RightTwin
        // demands a lens on both lamps.
        if (!lens) continue;

        const Lamps::Channel channel{lamp, function, light.color, lensBrightness, side};
        // The twin is looked up before the material changes: with its lamp glass on, the left lens
        // would no longer match the right one.
        const CarModel::Lamp* twin = RightTwin(model.lamps, i);
        lens->SetMaterial(AsLampGlass(lens->GetMaterial()));
        // Each lens lies wholly on one side of the car. A hidden one still shows its lamp's
        // state, for whoever looks at it.
        lamps.surfaces.push_back(
            {.renderer = lens, .splitPlane = {0.0f, 0.0f, 0.0f, side}, .channels = {channel}});
        // This lens is the right one of a pair and its mesh now holds both halves, so it gets the
        // real middle plane, and the left channel goes in ahead of its own. The reset keeps the
        // next lens from taking them as well.
        if (pair) {
            lamps.surfaces.back().splitPlane = pair->middle;
            lamps.surfaces.back().channels.insert(lamps.surfaces.back().channels.begin(),
                                                  pair->left);
            pair.reset();
        }
        if (twin) pair = {channel, JoinLenses(model.car->Owner(), *lens, *twin->lens)};
    }
}

void FitInstruments(const CarModel& model) {
    const CarModel::Cabin& cabin = model.cabin;
    FitNeedles(cabin);
    FitScreen(cabin);

    auto& ambient = cabin.root->Add<VehicleAmbientLightingEffect>();
    ambient.ambilightGroup = {{cabin.ambientStrip}};
    ambient.colorGradient = {{0.0f, {0.05f, 0.55f, 1.0f}}, {1.0f, {0.6f, 0.1f, 1.0f}}};
    ambient.colorChangeSpeed = 0.08f;
}

// These components are pointed at models that the cabin already holds, so the cabin must be built
// first.
void FitProps(const CarModel& model) {
    const CarModel::Cabin& cabin = model.cabin;
    auto& handbrake = cabin.root->Add<HandbrakeLever>();
    handbrake.handbrakeLever = cabin.handbrakeLever;
    handbrake.raisedRotation = {-30.0f, 0.0f, 0.0f};

    auto& pedals = cabin.root->Add<PedalsController>();
    pedals.gasPedal.model = cabin.gasPedal;
    pedals.brakePedal.model = cabin.brakePedal;
    pedals.clutchPedal.model = cabin.clutchPedal;

    auto& paddles = cabin.root->Add<PaddleShifterAuto>();
    paddles.leftPaddle = {cabin.leftPaddle, Axis::Up};
    paddles.rightPaddle = {cabin.rightPaddle, Axis::Up};
}

}  // namespace Tarmavion::Content
