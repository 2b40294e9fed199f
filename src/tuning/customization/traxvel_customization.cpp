/*
 * Changes the looks and handling of a live car by writing straight into its controller, wheel
 * colliders, lamps, exhausts and particle systems. No state is held here: each operation works
 * from the car it is given, after a check that there is one. A wheel swap does leave a mark on the
 * car, the name of its copies, by which a later swap or RestoreWheels finds and removes them.
 * Suspension settings go through small helpers that skip wheels without a physics collider.
 */
#include "tuning/customization/traxvel_customization.h"

#include <algorithm>

#include "appearance/paint/car_paint_manager.h"
#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/bounds.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/fittings/exhaust.h"
#include "vehicle_sim/lamps/light.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion {

using namespace engine;

namespace {

// The car's wheel component and the engine's physics wheel sit on the same object. An empty
// reference and an object without a physics wheel both give null, so callers need only one test.
WheelCollider* PhysicsWheel(const Ref<Traxvel_WheelCollider>& wheel) {
    return wheel ? wheel->Owner().Get<WheelCollider>() : nullptr;
}

// The two named front tyres decide it; all other wheels, extra rear ones included, count as rear.
bool IsFrontWheel(const Traxvel_CarControllerV3& vehicle, const Traxvel_WheelCollider* wheel) {
    return vehicle.FrontLeftTyreCollider == wheel || vehicle.FrontRightTyreCollider == wheel;
}

/// Writes one member of the left wheel's spring record to both wheels of an axle, so the right
/// wheel also takes the left one's other two members.
template <class Change>
void WriteAxleSpring(const Ref<Traxvel_WheelCollider>& left,
                     const Ref<Traxvel_WheelCollider>& right, Change change) {
    // The left wheel is the source, so without its physics wheel nothing is written, not even to
    // the right one; a missing right wheel does not hold back the left. If the left has spring
    // 40000 and damper 3000, a new damper of 3500 gives both wheels 40000 and 3500, whatever
    // spring the right one had.
    WheelCollider* leftWheel = PhysicsWheel(left);
    if (!leftWheel) return;
    SuspensionSpring record = leftWheel->suspensionSpring;
    change(record);
    leftWheel->suspensionSpring = record;
    if (WheelCollider* rightWheel = PhysicsWheel(right)) rightWheel->suspensionSpring = record;
}

void WriteTargetPosition(const Ref<Traxvel_WheelCollider>& wheel, float height) {
    if (WheelCollider* physics = PhysicsWheel(wheel)) {
        // The physics scale runs the other way from height: 0.3 is written as 0.7, and 1.4 is
        // first cut to 1 and written as 0.
        physics->suspensionSpring.targetPosition = 1.0f - std::clamp(height, 0.0f, 1.0f);
    }
}

void WriteDistance(const Ref<Traxvel_WheelCollider>& wheel, float metres) {
    if (WheelCollider* physics = PhysicsWheel(wheel)) physics->suspensionDistance = metres;
}

/// Marks the copies that a swap put under a wheel model.
constexpr std::string_view SwappedWheelName = "SwappedWheel";

// Zero, negative and very short travels are replaced: 0.01 gives 0.05, while 0.02 stays 0.02.
float TravelOf(float metres) {
    return metres <= 0.01f ? 0.05f : metres;
}

}  // namespace

bool Traxvel_Customization::VerifyVehicle(const Traxvel_CarControllerV3* vehicle) {
    if (vehicle) return true;
    LogError("Vehicle is missing!");
    return false;
}

const char* Traxvel_Customization::DrivetrainName(CarSetup::WheelType mode) {
    switch (mode) {
        case CarSetup::WheelType::FWD: return "FWD";
        case CarSetup::WheelType::RWD: return "RWD";
        case CarSetup::WheelType::AWD: return "AWD";
        case CarSetup::WheelType::BIASED: return "BIASED";
    }
    // Reached only by a value outside the four modes, such as one cast from a number; the caller
    // still gets a valid string.
    return "RWD";
}

void Traxvel_Customization::SetCustomizationMode(Traxvel_CarControllerV3* vehicle, bool state) {
    if (!vehicle) {
        LogError(
            "Player vehicle is not selected for customization! Use "
            "Traxvel_Customization.SetCustomizationMode(playerVehicle, true/false); for enabling / "
            "disabling customization mode for player vehicle.");
        return;
    }
    // A scene with no manager, camera or dashboard is allowed: each null is passed over below and
    // the car is still switched.
    Traxvel_SceneManager* manager = Traxvel_SceneManager::Existing();
    PlayerCamera* camera = manager ? manager->activePlayerCamera.Get() : nullptr;
    PlayerDashboard* dashboard = manager ? manager->activePlayerCanvas.Get() : nullptr;
    if (state) {
        vehicle->canControl = false;
    } else {
        // Smoke and flame previews may be running by now, so leaving stops both before the driver
        // gets control back. Entering starts neither.
        AssignSmokeParticle(vehicle, false);
        AssignExhaustFlame(vehicle, false);
        vehicle->canControl = true;
    }
    // Runs on entering and on leaving alike. The cast gives null for a missing camera and for one
    // of another type, and both cases change nothing.
    if (auto* driving = dynamic_cast<Traxvel_Camera*>(camera)) {
        driving->ChangeCamera(Traxvel_Camera::CameraMode::TPS);
    }
    if (dashboard) {
        dashboard->AssignDisplayType(state ? PlayerDashboard::DisplayType::Customization
                                           : PlayerDashboard::DisplayType::Full);
    }
}

void Traxvel_Customization::AssignSmokeParticle(Traxvel_CarControllerV3* vehicle, bool state) {
    if (!VerifyVehicle(vehicle)) return;
    vehicle->ProcessPreviewSmokeParticle(state);
}

void Traxvel_Customization::AssignExhaustFlame(Traxvel_CarControllerV3* vehicle, bool state) {
    if (!VerifyVehicle(vehicle)) return;
    for (Traxvel_Exhaust* exhaust : vehicle->Owner().GetAllInChildren<Traxvel_Exhaust>()) {
        exhaust->previewFlames = state;
    }
}

void Traxvel_Customization::AssignSmokeColor(Traxvel_CarControllerV3* vehicle, int, Color color) {
    if (!VerifyVehicle(vehicle)) return;
    for (Traxvel_WheelCollider* wheel :
         vehicle->Owner().GetAllInChildren<Traxvel_WheelCollider>()) {
        for (const Ref<ParticleSystem>& smoke : wheel->allWheelParticles) {
            if (!smoke) continue;
            // Only red, green and blue are taken: opaque red on smoke with alpha 0.3 gives (1, 0,
            // 0, 0.3).
            smoke->startColor = {color.r, color.g, color.b, smoke->startColor.a};
        }
    }
}

void Traxvel_Customization::AssignHeadlightsColor(Traxvel_CarControllerV3* vehicle, Color color) {
    if (!VerifyVehicle(vehicle)) return;
    // The low beams are switched on along with the colour change and stay on; nothing here puts
    // the flag back.
    vehicle->lowBeamHeadLightsOn = true;
    for (Traxvel_Light* lamp : vehicle->Owner().GetAllInChildren<Traxvel_Light>()) {
        if (lamp->lightType != Traxvel_Light::LightType::HeadLight &&
            lamp->lightType != Traxvel_Light::LightType::HighBeamHeadLight) {
            continue;
        }
        if (Light* light = lamp->Owner().Get<Light>()) light->color = color;
    }
}

void Traxvel_Customization::SwitchWheels(Traxvel_CarControllerV3* vehicle, const TemplatePtr& wheel,
                                         bool applyRadius) {
    // A missing wheel template returns without a log message and before anything is hidden, so the
    // car keeps the wheels it shows.
    if (!VerifyVehicle(vehicle) || !wheel) return;
    const float radius =
        applyRadius ? Traxvel_GetBounds::ProcessMaxBoundsExtent(wheel->Prototype()) : 0.0f;
    for (const Ref<Traxvel_WheelCollider>& tyre : vehicle->AllWheelColliders()) {
        if (!tyre || !tyre->wheelModel) continue;
        Object& model = *tyre->wheelModel;
        // Only the renderer is switched off, not the object, because the new copy is placed under
        // this object and must stay visible.
        if (auto* renderer = model.Get<MeshRenderer>()) renderer->SetEnabled(false);
        // An earlier swap's copy goes for good, so changing wheels again and again (as another
        // player's profile may) never piles up hidden copies.
        for (Object& child : model.Children()) {
            // Children that came with the model are just hidden, so RestoreWheels can show them
            // again. This loop must run before the new copy is made and named, or it would hide
            // and destroy that as well.
            child.SetActive(false);
            if (child.Name() == SwappedWheelName) child.Destroy();
        }
        Object& copy = wheel->Instantiate(model.WorldPose(), &model);
        copy.SetName(std::string(SwappedWheelName));
        // A positive local x marks the right side of the car. Flipping the sign mirrors the copy
        // and keeps the scale's size: 1.2 becomes -1.2.
        if (model.LocalPosition().x > 0.0f) {
            Vec3 scale = copy.LocalScale();
            scale.x = -scale.x;
            copy.SetLocalScale(scale);
        }
        if (applyRadius) {
            if (WheelCollider* physics = PhysicsWheel(tyre)) physics->radius = radius;
        }
    }
    // Comes after the loop so that the new copies are in place when the paint is refreshed. The
    // search includes inactive objects, so a hidden manager is found too.
    if (auto* paint = vehicle->Owner().GetInChildren<CarPaintManager>(Inactive::Include)) {
        paint->RefreshWheelPaint();
    }
}

void Traxvel_Customization::RestoreWheels(Traxvel_CarControllerV3* vehicle,
                                          const Traxvel_CarControllerV3* stockCar) {
    if (!VerifyVehicle(vehicle)) return;
    // Both lists are gathered the same way, inactive objects included, and matched by place: wheel
    // 2 here takes the radius of wheel 2 there. This holds only while the two cars share the same
    // wheel order, as a copy and its source do.
    const auto tyres = vehicle->Owner().GetAllInChildren<Traxvel_WheelCollider>(Inactive::Include);
    const auto stockTyres =
        stockCar ? stockCar->Owner().GetAllInChildren<Traxvel_WheelCollider>(Inactive::Include)
                 : std::vector<Traxvel_WheelCollider*>{};
    for (size_t i = 0; i < tyres.size(); ++i) {
        Traxvel_WheelCollider& tyre = *tyres[i];
        if (Object* model = tyre.wheelModel.Get()) {
            if (auto* renderer = model->Get<MeshRenderer>()) renderer->SetEnabled(true);
            for (Object& child : model->Children()) {
                // The name tells a swap's copy from a child that belongs to the model, so
                // SwitchWheels and this loop must use the same one.
                if (child.Name() == SwappedWheelName) {
                    child.SetActive(false);
                    child.Destroy();
                } else {
                    child.SetActive(true);
                }
            }
        }
        // A stock list that is shorter or empty gives null here, so that wheel keeps its radius
        // though its model is restored.
        const WheelCollider* stock =
            i < stockTyres.size() ? stockTyres[i]->Owner().Get<WheelCollider>() : nullptr;
        WheelCollider* physics = tyre.Owner().Get<WheelCollider>();
        if (stock && physics) physics->radius = stock->radius;
    }
    if (auto* paint = vehicle->Owner().GetInChildren<CarPaintManager>(Inactive::Include)) {
        paint->RefreshWheelPaint();
    }
}

void Traxvel_Customization::AssignFrontCambers(Traxvel_CarControllerV3* vehicle, float degrees) {
    if (!VerifyVehicle(vehicle)) return;
    for (Traxvel_WheelCollider* wheel :
         vehicle->Owner().GetAllInChildren<Traxvel_WheelCollider>()) {
        if (IsFrontWheel(*vehicle, wheel)) wheel->camber = degrees;
    }
}

void Traxvel_Customization::AssignRearCambers(Traxvel_CarControllerV3* vehicle, float degrees) {
    if (!VerifyVehicle(vehicle)) return;
    for (Traxvel_WheelCollider* wheel :
         vehicle->Owner().GetAllInChildren<Traxvel_WheelCollider>()) {
        // Takes in the extra rear wheels too, since anything but the two front tyres passes.
        if (!IsFrontWheel(*vehicle, wheel)) wheel->camber = degrees;
    }
}

void Traxvel_Customization::AssignFrontSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle,
                                                            float height) {
    if (!VerifyVehicle(vehicle)) return;
    WriteTargetPosition(vehicle->FrontLeftTyreCollider, height);
    WriteTargetPosition(vehicle->FrontRightTyreCollider, height);
}

void Traxvel_Customization::AssignRearSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle,
                                                           float height) {
    if (!VerifyVehicle(vehicle)) return;
    WriteTargetPosition(vehicle->RearLeftTyreCollider, height);
    WriteTargetPosition(vehicle->RearRightTyreCollider, height);
}

void Traxvel_Customization::AssignAllSuspensionsTargetPos(Traxvel_CarControllerV3* vehicle,
                                                          float height) {
    if (!VerifyVehicle(vehicle)) return;
    WriteTargetPosition(vehicle->RearLeftTyreCollider, height);
    WriteTargetPosition(vehicle->RearRightTyreCollider, height);
    WriteTargetPosition(vehicle->FrontLeftTyreCollider, height);
    WriteTargetPosition(vehicle->FrontRightTyreCollider, height);
}

void Traxvel_Customization::AssignFrontSuspensionsDistances(Traxvel_CarControllerV3* vehicle,
                                                            float metres) {
    if (!VerifyVehicle(vehicle)) return;
    metres = TravelOf(metres);
    WriteDistance(vehicle->FrontLeftTyreCollider, metres);
    WriteDistance(vehicle->FrontRightTyreCollider, metres);
}

void Traxvel_Customization::AssignRearSuspensionsDistances(Traxvel_CarControllerV3* vehicle,
                                                           float metres) {
    if (!VerifyVehicle(vehicle)) return;
    metres = TravelOf(metres);
    WriteDistance(vehicle->RearLeftTyreCollider, metres);
    WriteDistance(vehicle->RearRightTyreCollider, metres);
    // The extra rear wheels follow the main pair; WriteDistance skips an empty entry.
    for (const Ref<Traxvel_WheelCollider>& extra : vehicle->ExtraRearWheelsCollider) {
        WriteDistance(extra, metres);
    }
}

void Traxvel_Customization::AssignFrontSuspensionsSpringForce(Traxvel_CarControllerV3* vehicle,
                                                              float spring) {
    if (!VerifyVehicle(vehicle)) return;
    // The lambda changes the spring alone; damper and target position come from the left wheel. A
    // height set by AssignFrontSuspensionsTargetPos therefore survives, as that wrote the same
    // value to both wheels.
    WriteAxleSpring(vehicle->FrontLeftTyreCollider, vehicle->FrontRightTyreCollider,
                    [&](SuspensionSpring& record) { record.spring = spring; });
}

void Traxvel_Customization::AssignRearSuspensionsSpringForce(Traxvel_CarControllerV3* vehicle,
                                                             float spring) {
    if (!VerifyVehicle(vehicle)) return;
    WriteAxleSpring(vehicle->RearLeftTyreCollider, vehicle->RearRightTyreCollider,
                    [&](SuspensionSpring& record) { record.spring = spring; });
}

void Traxvel_Customization::AssignFrontSuspensionsSpringDamper(Traxvel_CarControllerV3* vehicle,
                                                               float damper) {
    if (!VerifyVehicle(vehicle)) return;
    WriteAxleSpring(vehicle->FrontLeftTyreCollider, vehicle->FrontRightTyreCollider,
                    [&](SuspensionSpring& record) { record.damper = damper; });
}

void Traxvel_Customization::AssignRearSuspensionsSpringDamper(Traxvel_CarControllerV3* vehicle,
                                                              float damper) {
    if (!VerifyVehicle(vehicle)) return;
    WriteAxleSpring(vehicle->RearLeftTyreCollider, vehicle->RearRightTyreCollider,
                    [&](SuspensionSpring& record) { record.damper = damper; });
}

void Traxvel_Customization::AssignDrivetrainMode(Traxvel_CarControllerV3* vehicle,
                                                 CarSetup::WheelType mode) {
    // This setter and those down to SetSH write a single controller field with the value as given,
    // with no clamping.
    if (VerifyVehicle(vehicle)) vehicle->tyreTypeChoise = mode;
}

void Traxvel_Customization::AssignGearShiftingThreshold(Traxvel_CarControllerV3* vehicle,
                                                        float threshold) {
    if (VerifyVehicle(vehicle)) vehicle->gearShiftingThreshold = threshold;
}

void Traxvel_Customization::AssignClutchThreshold(Traxvel_CarControllerV3* vehicle,
                                                  float threshold) {
    if (VerifyVehicle(vehicle)) vehicle->clutchInertia = threshold;
}

void Traxvel_Customization::SetTransmission(Traxvel_CarControllerV3* vehicle, bool automatic) {
    if (VerifyVehicle(vehicle)) vehicle->AutomaticGear = automatic;
}

void Traxvel_Customization::AssignCounterSteering(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->useCounterSteering = state;
}

void Traxvel_Customization::AssignSteeringLimit(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->useSteeringLimiter = state;
}

void Traxvel_Customization::AssignNOS(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->txUseNOS = state;
}

void Traxvel_Customization::AssignTurbo(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->txUseTurbo = state;
}

void Traxvel_Customization::AssignUseExhaustFlame(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->useExhaustFlame = state;
}

void Traxvel_Customization::AssignRevLimiter(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->useRevLimiter = state;
}

void Traxvel_Customization::SetABS(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->ABS = state;
}

void Traxvel_Customization::SetESP(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->ESP = state;
}

void Traxvel_Customization::SetTCS(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->TCS = state;
}

void Traxvel_Customization::SetSH(Traxvel_CarControllerV3* vehicle, bool state) {
    if (VerifyVehicle(vehicle)) vehicle->steeringHelper = state;
}

void Traxvel_Customization::SetSHStrength(Traxvel_CarControllerV3* vehicle, float strength) {
    if (!VerifyVehicle(vehicle)) return;
    // Setting a strength, even 0, switches the helper on, so a call to SetSH that should leave it
    // off has to come after this one.
    vehicle->steeringHelper = true;
    vehicle->steerAidLinearVelStrength = strength;
    vehicle->steerAidAngularVelStrength = strength;
}

void Traxvel_Customization::AssignMaximumSpeed(Traxvel_CarControllerV3* vehicle, float speed) {
    // Speeds out of range are brought to the nearer limit: 5 becomes 10 and 450 becomes 400.
    if (VerifyVehicle(vehicle)) vehicle->maxspeed = std::clamp(speed, MinSpeed, MaxSpeed);
}

void Traxvel_Customization::AssignMaximumTorque(Traxvel_CarControllerV3* vehicle, float torque) {
    // The floor is above zero, so 0 is stored as 50 and this call cannot leave the car without
    // engine torque.
    if (VerifyVehicle(vehicle)) vehicle->maxEngineTorque = std::clamp(torque, MinTorque, MaxTorque);
}

void Traxvel_Customization::AssignMaximumBrake(Traxvel_CarControllerV3* vehicle, float torque) {
    // Here the floor is 0: -100 becomes 0 and 60000 becomes 50000.
    if (VerifyVehicle(vehicle)) vehicle->brakeTorque = std::clamp(torque, MinBrake, MaxBrake);
}

void Traxvel_Customization::Correct(Traxvel_CarControllerV3* vehicle) {
    // Adds only the check for a missing car; the work is done by the controller's own Correct.
    if (VerifyVehicle(vehicle)) vehicle->Correct();
}

}  // namespace Tarmavion
