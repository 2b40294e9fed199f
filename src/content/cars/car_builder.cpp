/*
 * Builds a complete car under a root object from a sheet asset. The sheet is read once per run
 * into a shared Design, and BuildCar then adds body, cabin, running gear, panels, plates, lamps
 * and extras while filling in a CarModel. The order matters: panels need the controller, while
 * merging, plates and the spare wheel need the panels. Cars of one sheet share their materials, so
 * Repaint colours a copy.
 */
#include "content/cars/car_builder.h"

#include <algorithm>
#include <map>
#include <utility>

#include "content/cars/contact_shadow.h"
#include "content/cars/fittings.h"
#include "content/cars/running_gear_fitting.h"
#include "engine/core/sheet.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/merged_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/per_run.h"
#include "procedural/cars/body/cabin_model.h"
#include "procedural/cars/body/wheel_model.h"
#include "vehicle_sim/helpers/adaptive_damping.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion::Content {

using namespace engine;
using LightType = Traxvel_Light::LightType;
using PanelType = Traxvel_DetachablePart::DetachablePartType;
using Opening = CarModel::Opening;

namespace {

/// Metres at which the coarse model takes over. A panel is measured by its own bounds, so it stays
/// for a car's length more, and covers the coarse model meanwhile.
constexpr float distantFrom = 24.0f, panelsUntil = distantFrom + 7.0f;
constexpr float doorAngle = 62.0f;  // degrees

/// Everything that the cars of one sheet share.
struct Design {
    explicit Design(std::string_view asset)
        : sheet(Sheet::Load(asset).As<CarSheet>()),
          bodywork(MakeBodywork(sheet)),
          cabin(sheet, bodywork),
          wheel(sheet.wheel),
          paint(Material::Lit(sheet.paint, 0.92f, sheet.metallic)),
          glass(Material::Lit(Color::Hex(0x0C141B, 0.66f), 1.0f)) {
        paint->name = "Car Paint";
        glass->name = "Car Glass";
        glass->SetBlending(Blending::Alpha);
    }

    std::vector<MaterialPtr> Materials() const { return {paint, TrimMaterial(), glass}; }

    // Members are initialized in this order, whatever the constructor's list says: the bodywork is
    // made from the sheet and the cabin from both, so these three must keep their order.
    CarSheet sheet;
    Bodywork bodywork;
    CabinModel cabin;
    WheelModel wheel;
    MaterialPtr paint, glass;
};

/// The designs read in this run, by sheet.
struct Designs {
    // A map keeps its entries in place as it grows, so the reference that DesignOf returns stays
    // good when another sheet is read.
    std::map<std::string, const Design> bySheet;
};

const Design& DesignOf(std::string_view asset) {
    auto& designs = PerRun<Designs>().bySheet;
    // The Design is built only if the sheet has no entry yet. If loading throws, no entry is left
    // behind and the next call tries again.
    return designs.try_emplace(std::string(asset), asset).first->second;
}

Object& AddPanel(Object& parent, const char* name, const Bodywork::Piece& piece,
                 const Design& design) {
    Object& panel = parent.AddChild(name, piece.origin);
    // A piece without a mesh still gives an object at its origin, but no renderer; MergePanels
    // drops the nulls that follow from this.
    if (!piece.mesh) return panel;
    std::vector<MaterialPtr> materials = design.Materials();
    // The list is cut to the mesh's submeshes: one with two gets paint and trim, one with a single
    // submesh gets paint alone.
    materials.resize(piece.mesh->SubMeshes().size());
    MeshRenderer& renderer = AddMesh(panel, piece.mesh, std::move(materials));
    renderer.shadowCasting = ShadowCasting::Off;
    renderer.maxDrawDistance = panelsUntil;
    return panel;
}

Object& AddBody(Object& root, const Design& design) {
    const Bodywork& work = design.bodywork;
    Object& body = AddPanel(root, "Body", work.body, design);
    for (const CollisionMeshPtr& hull : work.hulls) body.Add<MeshCollider>(hull, true);
    for (const Solid& solid : design.sheet.solids) {
        if (solid.collides) body.Add<BoxCollider>(solid.size, solid.center);
    }

    MeshRenderer& distant =
        AddMesh(root.AddChild("Distant Body"), work.distant, design.Materials());
    distant.shadowCasting = ShadowCasting::Off;
    distant.minDrawDistance = distantFrom;
    AddMesh(root.AddChild("Shadow"), work.shadow, TrimMaterial()).shadowCasting =
        ShadowCasting::ShadowsOnly;
    return body;
}

/// It sets its own travel, so each wheel is hung anew to rest where it did.
void FitAdaptiveDamping(Traxvel_CarControllerV3& car) {
    auto& damping = car.Owner().Add<AdaptiveDamping>();
    for (const Ref<Traxvel_WheelCollider>& wheel : car.AllWheelColliders()) {
        WheelCollider& collider = wheel->WheelCollider();
        const SuspensionSpring& authored = collider.suspensionSpring;
        damping.frontSpring = damping.rearSpring = authored.spring;
        damping.normalFrontDamper = damping.rearDamper = authored.damper;

        const float travel =
            wheel->IsFront() ? AdaptiveDamping::FrontTravel : AdaptiveDamping::RearTravel;
        // The wheel rests (1 - targetPosition) of the travel below its mount, so the mount must
        // rise by that share of the added travel. When the travel goes from 0.2 to 0.3 with a
        // target of 0.5, the mount moves up 0.05. The exchange stores the new travel and hands
        // back the old.
        const float more = travel - std::exchange(collider.suspensionDistance, travel);
        wheel->Owner().SetLocalPosition(wheel->Owner().LocalPosition() +
                                        Axis::Up * more * (1.0f - authored.targetPosition));
    }
}

Traxvel_CarControllerV3& AddRunningGear(Object& root, const Design& design) {
    const CarSheet& sheet = design.sheet;
    // `side` is -1 on the left, `end` is -1 at the rear. With a track of 1.5 and a wheelbase of
    // 2.6 the rear left wheel stands at x -0.75, z -1.3. Its centre is one radius up, so the tyre
    // touches the root's zero height.
    const auto wheel = [&](const char* name, float side, float end) -> Object& {
        return design.wheel.AddTo(root, name,
                                  {side * sheet.axles.track / 2.0f, sheet.wheel.radius,
                                   end * sheet.axles.wheelbase / 2.0f});
    };
    const WheelModels wheels{wheel("Wheel FL", -1, 1), wheel("Wheel FR", 1, 1),
                             wheel("Wheel RL", -1, -1), wheel("Wheel RR", 1, -1)};
    Traxvel_CarControllerV3& car = FitRunningGear(root, wheels, sheet.gear);
    if (sheet.adaptiveDamping) FitAdaptiveDamping(car);
    FitCalipers(car, sheet.calipers, BrakeDiscX(sheet.wheel) - 0.06f * sheet.wheel.radius);
    return car;
}

/// A fallen bumper collides by its sole alone, or the car that lost it would be jacked up on it.
void ShaveCollider(Object& bumper) {
    constexpr float sole = 0.04f;  // metres
    BoxCollider& box = *bumper.Get<BoxCollider>();
    // The centre moves first, as it needs the old height. A box 0.54 high with its centre at 0.5
    // drops by 0.25 and then shrinks to 0.04, so its underside stays at 0.23.
    box.SetCenter(box.Center() + Axis::Down * ((box.Size().y - sole) / 2.0f));
    box.SetSize({box.Size().x, sole, box.Size().z});
    bumper.Get<Traxvel_DetachablePart>()->COM->SetLocalPosition(box.Center());
}

void AddPanels(CarModel& model, Object& root, const Design& design) {
    const Bodywork& work = design.bodywork;
    const CarSheet& sheet = design.sheet;
    const auto hang = [&](const char* name, const Bodywork::Piece& piece,
                          PanelType type) -> Object& {
        return FitPanel(AddPanel(root, name, piece, design), type).Owner();
    };
    const auto door = [&](Opening opening, const char* name, const Bodywork::Piece& piece) {
        // Left and right doors turn opposite ways about the vertical: an origin at x -0.8 gives 62
        // degrees, one at x 0.8 gives -62.
        const Vec3 open(0.0f, -Sign(piece.origin.x) * doorAngle, 0.0f);
        model.doors.push_back({opening, hang(name, piece, PanelType::Door), open});
    };

    model.doors.push_back({Opening::Hood, hang("Hood", work.hood, PanelType::Hood),
                           Axis::Left * sheet.hood.openAngle});
    door(Opening::FrontLeftDoor, "Front Left Door", work.doors.front().left);
    door(Opening::FrontRightDoor, "Front Right Door", work.doors.front().right);
    // With a single row, front() and back() are the same, and without this check the front doors
    // would be hung twice.
    if (work.doors.size() > 1) {
        door(Opening::RearLeftDoor, "Rear Left Door", work.doors.back().left);
        door(Opening::RearRightDoor, "Rear Right Door", work.doors.back().right);
    }
    model.frontBumper = hang("Front Bumper", work.frontBumper, PanelType::Bumper_F);
    ShaveCollider(*model.frontBumper);
    if (work.rearBumper.mesh) {
        model.rearBumper = hang("Rear Bumper", work.rearBumper, PanelType::Bumper_R);
        ShaveCollider(*model.rearBumper);
    }
    if (sheet.trunk) {
        Object& trunk = hang("Trunk", work.trunk, PanelType::Trunk);
        // The trunk must go in last, because AddPlatePlaces and BuildCar find it as
        // model.doors.back().
        model.doors.push_back({Opening::Trunk, trunk, Axis::Right * sheet.trunk->openAngle});
        // The spoiler sits at the trunk's own origin and moves with the lid. A trunk without a
        // spoiler mesh gets an empty object here.
        model.spoiler = AddPanel(trunk, "Spoiler", {work.spoiler.mesh, Vec3(0.0f)}, design);
    }
    TuneCrashDamage(*model.car);
}

/// The shut panels share one draw for each material, while none of them opens, comes off or
/// changes its look.
void MergePanels(const CarModel& model, Object& root) {
    std::vector<MeshRenderer*> panels{model.body->Get<MeshRenderer>()};
    for (const CarModel::Door& door : model.doors)
        panels.push_back(door.panel->Get<MeshRenderer>());
    for (const CarModel::Part& part : {model.frontBumper, model.rearBumper, model.spoiler}) {
        if (part) panels.push_back(part->Get<MeshRenderer>());
    }
    std::erase(panels, nullptr);
    root.AddChild("Merged Panels").Add<MergedRenderer>().Merge(panels);
}

/// Puts a marker on a panel that stands straight under the car.
Object& AddPlace(Object& panel, const char* name, const Pose& inCar) {
    // Just the panel's position is taken off, so the panel must hang directly under the root and
    // be unturned. A plate at z -2.1 on a trunk at z -1.8 gets -0.3.
    return panel.AddChild(name, inCar.position - panel.LocalPosition(), inCar.rotation);
}

void AddPlatePlaces(CarModel& model, const Bodywork& work) {
    // The sheet must have the panel that it mounts the plate on: a trunk, which is then the last
    // door, or a rear bumper with a mesh. Any other mount puts the plate on the body.
    Object& rearPanel = work.rearPlateMount == Mount::Trunk        ? *model.doors.back().panel
                        : work.rearPlateMount == Mount::RearBumper ? *model.rearBumper
                                                                   : *model.body;
    model.frontPlate = AddPlace(*model.frontBumper, "Front Plate", work.frontPlate);
    model.rearPlate = AddPlace(rearPanel, "Rear Plate", work.rearPlate);
}

LightType LightTypeOf(Finish lens) {
    switch (lens) {
        case Finish::HeadLamp: return LightType::HeadLight;
        case Finish::HighBeam: return LightType::HighBeamHeadLight;
        case Finish::BrakeLamp: return LightType::BrakeLight;
        case Finish::TailLamp: return LightType::ParkLight;
        case Finish::ReverseLamp: return LightType::ReverseLight;
        default: return LightType::Indicator;
    }
}

void AddLamps(CarModel& model, Object& root, const Design& design) {
    for (const Bodywork::Lens& lens : design.bodywork.lenses) {
        FitLampPair(root, LightTypeOf(lens.kind), lens.piece.origin, lens.piece.mesh);
    }
    if (design.sheet.rearLampRow) FitRearLamps(root, *design.sheet.rearLampRow);
    FitLamp(root, LightType::Interior, model.roofTop + Axis::Down * 0.15f, nullptr);

    // The lamps are gathered from the tree in one pass, whichever call fitted them. Their order in
    // model.lamps matters, because the lighting step looks for a right lamp directly after its
    // left one.
    for (Traxvel_Light* light : root.GetAllInChildren<Traxvel_Light>()) {
        CarModel::Lamp& lamp = model.lamps.emplace_back(light);
        if (light->emission.empty()) continue;
        lamp.lens = light->emission.front().lightRenderer->Owner().Get<MeshRenderer>();
        const bool main =
            light->lightType == LightType::HeadLight || light->lightType == LightType::BrakeLight;
        // Lenses of headlights and brake lights keep their full range, while the others are no
        // longer drawn beyond 48 metres.
        if (!main) lamp.lens->maxDrawDistance = 2.0f * distantFrom;
    }
}

}  // namespace

CarModel BuildCar(Object& root, std::string_view sheetAsset) {
    const Design& design = DesignOf(sheetAsset);
    const CarSheet& sheet = design.sheet;
    const Bodywork& work = design.bodywork;
    CarModel model{.name = sheet.name,
                   .voice = sheet.gear.voice,
                   .supercharged = sheet.supercharged,
                   .bounds = work.bounds,
                   .paint = design.paint,
                   .glass = design.glass,
                   .rims = design.wheel.rim,
                   .trim = TrimMaterial(),
                   .body = AddBody(root, design),
                   .cabin = design.cabin.AddTo(root),
                   .hoodTop = work.hoodTop,
                   .roofTop = work.roofTop,
                   .trunkTop = work.trunkTop,
                   .exhaustTip = sheet.exhausts.front(),
                   .wheelRadius = sheet.wheel.radius,
                   .wheelWidth = sheet.wheel.width};
    model.car = AddRunningGear(root, design);
    model.car->SteeringWheel = model.cabin.steeringWheel;
    model.car->steeringWheelRotateAround =
        Traxvel_CarControllerV3::SteeringWheelRotateAround::ZAxis;
    model.car->steeringWheelAngleMultiplier = 6.0f;
    model.voice.idleRpm = model.car->minEngineRPM;
    model.voice.maxRpm = model.car->maxEngineRPM;
    AddPanels(model, root, design);
    MergePanels(model, root);
    AddPlatePlaces(model, work);
    AddLamps(model, root, design);
    FitContactShadow(root, work.bounds);

    for (const Vec3& tip : sheet.exhausts) FitExhaust(root, tip);
    if (sheet.hitch) FitHitch(root, *sheet.hitch);
    // The sheet's place is in the car's axes, so the tailgate's position is taken off, and the
    // quarter turn points the axle along the car. Without a trunk the wheel is left out.
    if (sheet.spareWheel && sheet.trunk) {
        Object& tailgate = *model.doors.back().panel;
        design.wheel.AddTo(tailgate, "Spare Wheel", Vec3(0.0f))
            .SetLocalPose({*sheet.spareWheel - tailgate.LocalPosition(), Euler(0.0f, 90.0f, 0.0f)});
    }
    return model;
}

void Repaint(CarModel& model, Color color) {
    // On the first call `stock` is the paint that the sheet's cars share, and model.paint becomes
    // a copy for this car alone. Slots are matched by identity, so only those holding `stock`
    // change. A later call replaces the earlier copy in the same way.
    const MaterialPtr stock = std::exchange(model.paint, model.paint->Copy());
    model.paint->SetColor("_Color", color);
    for (MeshRenderer* renderer : model.car->Owner().GetAllInChildren<MeshRenderer>()) {
        std::ranges::replace(renderer->materials, stock, model.paint);
    }
}

}  // namespace Tarmavion::Content
