/*
 * Reads a car's body, controller signals, lamps, doors and wheels into one motion sample, as they
 * stand at the moment of the call. Nothing is kept between calls. Capture fills the sample itself
 * and leaves lamps, doors and wheels to helpers; a missing part yields an empty value for its own
 * section, not a failed sample.
 */
#include "online/session/motion_capture.h"

#include "appearance/siren/vehicle_sgu.h"
#include "engine/physics/rigid_body.h"
#include "online/relay/network_time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"
#include "vehicle_views/doors/car_root.h"

namespace QRX::Multiplayer::QrxVehicleMotionCapture {

using namespace engine;
using Car = Tarmavion::Traxvel_CarControllerV3;

namespace {

VehicleVisualFlags CaptureLamps(const Car& car) {
    using enum VehicleVisualFlags::Bit;
    // Hazard lights set three flags: left, right and Hazard. A brake signal of 0.03 leaves the
    // brake light off, while 0.06 on either brake turns it on.
    const bool all = car.indicatorsOn == Car::IndicatorsOn::All;
    VehicleVisualFlags lamps;
    lamps.Set(LowBeam, car.lowBeamHeadLightsOn);
    lamps.Set(HighBeam, car.highBeamHeadLightsOn);
    lamps.Set(BrakeLight, car.brakeSignal > 0.05f || car.handbrakeSignal > 0.05f);
    lamps.Set(IndicatorLeft, all || car.indicatorsOn == Car::IndicatorsOn::Left);
    lamps.Set(IndicatorRight, all || car.indicatorsOn == Car::IndicatorsOn::Right);
    lamps.Set(Hazard, all);
    return lamps;
}

// All four wheels or none: a missing tyre or one unusable reading returns an empty state, never a
// partly filled one.
WheelMotionState CaptureWheels(const Car& car, const RigidBody* body) {
    const float heightScale = car.Owner().WorldScale().y;
    // The scale is a divisor below, so a car flattened to almost nothing has no wheel heights.
    if (std::abs(heightScale) < 0.0001f) return {};
    // Wheels stand on the body as it is drawn, which trails its true pose between steps.
    const Vec3 origin = car.Owner().Position(), up = car.Owner().Up();
    // The index also picks the WheelFields entries, so this order must match theirs.
    const std::array tyres{car.FrontLeftTyreCollider.Get(), car.FrontRightTyreCollider.Get(),
                           car.RearLeftTyreCollider.Get(), car.RearRightTyreCollider.Get()};

    WheelMotionState state{.HasValue = true, .HasSuspension = body && !body->IsKinematic()};
    for (std::size_t i = 0; i < tyres.size(); ++i) {
        if (!tyres[i]) return {};
        const WheelCollider& wheel = tyres[i]->WheelCollider();
        // The offset is measured along the car's up axis and the scale divided out: a wheel 0.6
        // below the origin at scale 2 gives -0.3.
        const float height = glm::dot(wheel.WorldPose().position - origin, up) / heightScale;
        // A NaN or infinity in any of the three makes the sum non-finite, so one test covers them
        // all.
        if (!std::isfinite(height + wheel.steerAngle + wheel.Rpm())) return {};
        state.*WheelFields::Heights[i] = height;
        state.*WheelFields::Steering[i] = wheel.steerAngle;
        state.*WheelFields::Rpms[i] = wheel.Rpm();
    }
    return state;
}

std::uint16_t CaptureDoors(const Car& car) {
    const Tarmavion::CarRoot* root = Tarmavion::CarRoot::For(&car);
    return root ? static_cast<std::uint16_t>(root->OpenMask()) : 0;
}

}  // namespace

VehicleMotionSample Capture(std::int32_t sequence, const Car* vehicle, bool isTeleport) {
    VehicleMotionSample sample;
    if (!vehicle) return sample;
    const RigidBody* body = vehicle->Owner().Get<RigidBody>();
    // Zero is replaced by 1, so a sample taken from a car never carries sequence 0.
    sample.Sequence = sequence == 0 ? 1 : sequence;
    sample.SenderTimeMs = QrxNetworkTime::NowMs();
    sample.IsTeleport = isTeleport;
    // The body's pose is the true one at this physics step; the object's pose stands in only when
    // there is no body, and then the velocities keep their defaults.
    sample.Position = body ? body->Position() : vehicle->Owner().Position();
    sample.Rotation = body ? body->Rotation() : vehicle->Owner().Rotation();
    if (body) {
        sample.LinearVelocity = body->Velocity();
        sample.AngularVelocity = body->AngularVelocity();
    }
    // Steering keeps its sign, while the pedals and handbrake run from 0 to 1.
    sample.Steering = Clamp(vehicle->steerSignal, -1.0f, 1.0f);
    sample.Throttle = Clamp01(vehicle->throttleSignal);
    sample.Brake = Clamp01(vehicle->brakeSignal);
    sample.Handbrake = Clamp01(vehicle->handbrakeSignal);
    sample.Gear = vehicle->currentGear;
    sample.Direction = vehicle->direction;
    sample.EngineRpm = RoundToInt(std::max(vehicle->engineRPM, 0.0f));
    sample.VisualFlags = CaptureLamps(*vehicle);
    sample.DoorFlags = CaptureDoors(*vehicle);
    sample.Wheels = CaptureWheels(*vehicle, body);
    if (const auto* kit = vehicle->Owner().Get<Tarmavion::VehicleSgu>())
        sample.Sgu = kit->NetworkState();
    return sample;
}

}  // namespace QRX::Multiplayer::QrxVehicleMotionCapture
