/*
 * Runs a parking job from laying out the bay to the completed hold. Create checks the ground and
 * the free space at a checkpoint, builds the bay with a parked car on either side, and binds the
 * active vehicle. Tick then advances the saved time, tests the car against the bay, feeds the HUD
 * and returns true once the car has stood still long enough. Knocks arrive separately through the
 * impact sensor, add to the same saved progress and restart the hold.
 */
#include "career/parking/career_parking_job.h"

#include <algorithm>
#include <cmath>

#include "career/director/career_director.h"
#include "career/hud/career_hud.h"
#include "career/parking/career_parking_hud.h"
#include "career/parking/career_parking_impact.h"
#include "career/places/career_location.h"
#include "career/record/career_save.h"
#include "career/record/career_settings.h"
#include "engine/core/text_format.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"
#include "localization/ui_localization.h"
#include "modes/shared/parking_vehicle_footprint.h"
#include "modes/shared/rules/career_parking_rules.h"
#include "modes/training/parking_target_marker.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/driving_camera.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace {

constexpr float MaxHeightStep = 0.18f;  ///< metres of ground step the bay tolerates
constexpr float MinGroundNormalY = 0.97f;
constexpr float ParkedCarGap = 0.3f;      ///< between the bay's side and a parked car
constexpr float AreaMargin = 0.25f;       ///< around the parked cars, across the bay
constexpr float AreaLengthMargin = 3.0f;  ///< before and after the bay, to drive in
// The square of 0.2 radians per second, so no root is needed.
constexpr float StillSpinSquared = 0.04f;
constexpr float MaxHoldStep = 0.3f;  ///< so that one stalled frame cannot complete the hold
constexpr float NearSquared = 625.0f, FarSquared = 1024.0f;  ///< 25 m to come near, 32 m to leave
constexpr float SaveSeconds = 10.0f;
constexpr float LineWidth = 0.09f, LineThickness = 0.035f, LineHeight = 0.04f;

const PropertyId ColorProperty = "_Color";

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input, so one correction is enough: 350 becomes -10, -190 becomes
    // 170, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped <= -180.0f) wrapped += 360.0f;
    if (wrapped > 180.0f) wrapped -= 360.0f;
    return wrapped;
}

float Yaw(Quat rotation) {
    // Heading is 0 along +z and 90 along +x; the tilt of the object does not enter.
    const Vec3 forward = rotation * Axis::Forward;
    return glm::degrees(std::atan2(forward.x, forward.z));
}

/// The box of a parked car's collider in the axes of the car's root.
Bounds ObstacleBounds(const CareerSettings* settings) {
    // Without a template or a collider, the fallback is a one-metre cube standing on the ground.
    if (!settings || !settings->parkingObstacleTemplate) return {{0.0f, 0.5f, 0.0f}, Vec3(0.5f)};
    const Object& root = settings->parkingObstacleTemplate->Prototype();
    const BoxCollider* box = root.GetInChildren<BoxCollider>(Inactive::Include);
    if (!box) return {{0.0f, 0.5f, 0.0f}, Vec3(0.5f)};
    const Object& holder = box->Owner();
    // The centre passes through world space to reach the root's axes. The size below is only
    // scaled, not turned, so the collider's object must be aligned with the root.
    const Vec3 center = root.InverseTransformPoint(holder.TransformPoint(box->Center()));
    const Vec3 scale = holder.WorldScale() / root.WorldScale();
    return {center, glm::abs(box->Size() * scale) * 0.5f};
}

}  // namespace

CareerParkingJob::CareerParkingJob(CareerDirector& owner, const CareerSettings* settings)
    : owner(owner), settings(settings), obstacleBounds(ObstacleBounds(settings)) {
    // For a bay 3 m wide and a car 1.8 m wide this gives 1.5 + 0.9 + 0.3 = 2.7 m from the middle
    // of the bay to the middle of the parked car.
    obstacleOffset = BaySize.x / 2.0f + obstacleBounds.extents.x + ParkedCarGap;
}

CareerParkingJob::~CareerParkingJob() {
    // The sensor sits on the vehicle and its callback holds this object's pointer, so it must be
    // released before the job goes.
    UnbindImpact();
}

CareerParkingHud* CareerParkingJob::Hud() const {
    const CareerHud* hud = owner.Hud();
    return hud ? hud->parkingUi.Get() : nullptr;
}

bool CareerParkingJob::GroundUnder(Vec3 point, float& height) {
    const QueryFilter filter{DefaultRaycastLayers, Triggers::Ignore};
    // The ray starts 2 m above the point and reaches 3 m below it.
    const int count =
        Physics::RaycastAll(point + Axis::Up * 2.0f, -Axis::Up, 5.0f, groundHits, filter);
    // A full buffer may have left the ground out.
    if (count <= 0 || count >= static_cast<int>(groundHits.size())) return false;
    float nearest = Infinity;
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = groundHits[i];
        const Collider* collider = hit.collider;
        // Anything with a body, such as a car, and any character is not ground, nor is a surface
        // steeper than about 14 degrees. The height is written only when some hit passes.
        if (!collider || collider->AttachedBody() ||
            dynamic_cast<const CharacterCapsule*>(collider) || hit.normal.y < MinGroundNormalY) {
            continue;
        }
        if (hit.distance < nearest) {
            nearest = hit.distance;
            height = hit.point.y;
        }
    }
    return nearest < Infinity;
}

bool CareerParkingJob::AreaIsFree(const Pose& pose) {
    // The box spans both parked cars and the way in. At the least half height of 0.8 m, centred
    // 1.05 m up, it starts 0.25 m above the ground and so passes over the steps that GroundIsFlat
    // tolerates.
    const Vec3 half{obstacleOffset + obstacleBounds.extents.x + AreaMargin,
                    std::max(0.8f, obstacleBounds.extents.y), BaySize.y / 2.0f + AreaLengthMargin};
    const QueryFilter filter{DefaultRaycastLayers, Triggers::Ignore};
    const int count = Physics::OverlapBox(pose.position + Axis::Up * 1.05f, half, pose.rotation,
                                          overlaps, filter);
    // A full buffer may hide further overlaps, so the place is refused.
    if (count >= static_cast<int>(overlaps.size())) return false;
    const Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    for (int i = 0; i < count; ++i) {
        // The player's own car may already stand where the bay goes.
        if (!car || !overlaps[i]->Owner().IsWithin(car->Owner())) return false;
    }
    return true;
}

bool CareerParkingJob::GroundIsFlat(const Pose& pose, float height) {
    const float across = obstacleOffset + obstacleBounds.extents.x + AreaMargin - 0.4f;
    const float along = BaySize.y / 2.0f + AreaLengthMargin;
    // Nine points are sampled, at the middle, edges and corners, and each must have ground close
    // to the height under the bay's centre.
    for (int x = -1; x <= 1; ++x) {
        for (int z = -1; z <= 1; ++z) {
            float ground = 0.0f;
            const Vec3 point = pose.TransformPoint({across * x, 0.0f, along * z});
            if (!GroundUnder(point, ground) || std::abs(ground - height) > MaxHeightStep) {
                return false;
            }
        }
    }
    return true;
}

Pose CareerParkingJob::ParkedCarPose(const Pose& pose, int side) const {
    // The car on the negative side is turned round, so the two parked cars face opposite ways.
    const Quat turn = side < 0 ? AngleAxis(180.0f, Axis::Up) : Quat{};
    return pose * Pose{{obstacleOffset * static_cast<float>(side), 0.0f, 0.0f}, turn};
}

bool CareerParkingJob::RoomForParkedCars(const Pose& pose) {
    // The height is trimmed by 5 cm at top and bottom, so that a box standing on the ground does
    // not count the ground as an obstacle.
    const Vec3 half{obstacleBounds.extents.x, std::max(0.01f, obstacleBounds.extents.y - 0.05f),
                    obstacleBounds.extents.z};
    const QueryFilter filter{DefaultRaycastLayers, Triggers::Ignore};
    for (int side : {-1, 1}) {
        const Pose car = ParkedCarPose(pose, side);
        const Vec3 center = car.TransformPoint(obstacleBounds.center);
        // Unlike AreaIsFree, this makes no exception for the player's car: a parked car cannot be
        // placed into it.
        if (Physics::OverlapBox(center, half, car.rotation, overlaps, filter) > 0) return false;
    }
    return true;
}

bool CareerParkingJob::TryPose(const Object& checkpoint, Pose& pose) {
    pose = {checkpoint.Position(), Euler(0.0f, Yaw(checkpoint.Rotation()), 0.0f)};
    float height = 0.0f;
    if (!GroundUnder(pose.position, height)) return false;
    // The tests below measure from the pose, so it is set on the ground first. The pose has been
    // changed even when this method returns false.
    pose.position.y = height;
    return AreaIsFree(pose) && GroundIsFlat(pose, height) && RoomForParkedCars(pose);
}

bool CareerParkingJob::Create(CareerLocation& location, CareerProgress& saved) {
    // The old course goes first, so a refused checkpoint leaves no course standing.
    Clear();
    const Object* checkpoint = location.Checkpoint();
    if (!checkpoint || !settings || !settings->parkingObstacleTemplate) return false;
    Pose pose;
    if (!TryPose(*checkpoint, pose)) return false;
    // Only a pointer is kept, so the progress must outlive its use by this job.
    progress = &saved;
    bay = pose;
    saveElapsed = 0.0f;
    // The course comes before the vehicle, because BindVehicle places the marker that BuildCourse
    // finds.
    BuildCourse(pose);
    BindVehicle();
    return true;
}

void CareerParkingJob::BuildCourse(const Pose& pose) {
    Object& root = owner.Owner().AddChild("Parking job obstacles");
    root.SetWorldPose(pose);
    // The sign, parked cars and lines are all children of this root, so Clear can remove them by
    // destroying it alone.
    course = root;

    const CareerParkingHud* hud = Hud();
    if (hud && hud->bayMarker) {
        Object& sign = hud->bayMarker->Instantiate(pose, &root);
        if (auto* billboard =
                sign.GetInChildren<QRX::Multiplayer::QrxCameraFacingBillboard>(Inactive::Include)) {
            billboard->SetBillboardEnabled(true);
        }
        if (auto* found = sign.GetInChildren<ParkingTargetMarker>(Inactive::Include)) {
            marker = *found;
            found->Place(pose.position, nullptr);
            found->SetVisible(false);
        }
    }
    for (int side : {-1, 1}) {
        Object& car =
            settings->parkingObstacleTemplate->Instantiate(ParkedCarPose(pose, side), &root);
        car.SetName("Parked car");
    }

    const MaterialPtr& line = settings->parkingLineMaterial;
    // The line material is copied because its colour changes during the job, and the shared one
    // must not change with it.
    outlineMaterial = line ? line->Copy() : Material::Unlit(Colors::White);
    outlineMaterial->SetColor(ColorProperty, WaitingColor);
    outlineReady = false;
    const float side = BaySize.x / 2.0f, end = BaySize.y / 2.0f;
    // BaySize holds the width in x and the length in y; two lines run along the bay and two across
    // it.
    for (float x : {-side, side})
        AddLine(root, {x, LineHeight, 0.0f}, {LineWidth, LineThickness, BaySize.y});
    for (float z : {-end, end})
        AddLine(root, {0.0f, LineHeight, z}, {BaySize.x, LineThickness, LineWidth});
}

void CareerParkingJob::AddLine(Object& root, Vec3 center, Vec3 size) {
    Object& line = root.AddChild("Parking bay line", center);
    line.SetLocalScale(size);
    MeshRenderer& renderer = AddMesh(line, CubeMesh(), outlineMaterial);
    renderer.shadowCasting = ShadowCasting::Off;
}

void CareerParkingJob::UnbindImpact() {
    if (CareerParkingImpact* sensor = impact.Get()) sensor->Unbind();
    impact = {};
}

void CareerParkingJob::BindVehicle() {
    // The old links are dropped before the early return, so with no active car the job is left
    // unbound and Tick treats it as having no car.
    UnbindImpact();
    vehicle = {};
    body = {};
    ResetHold();
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    if (!Ready() || !car) return;
    vehicle = car->Owner();
    body = car->Rigid();
    // The marker was placed without a car when the course was built; now it learns which one to
    // serve.
    if (ParkingTargetMarker* sign = marker.Get()) sign->Place(bay.position, &car->Owner());
    if (CareerParkingHud* hud = Hud()) hud->BindCamera(Traxvel_Camera::Active());
    footprint = ParkingVehicleFootprint::Measure(*vehicle, body.Get());
    // The component is reused if the body's object already has one, so binding the same car again
    // does not stack sensors.
    CareerParkingImpact& sensor = body->Owner().GetOrAdd<CareerParkingImpact>();
    sensor.Bind([this](float severity) { OnImpact(severity); });
    impact = sensor;
}

void CareerParkingJob::ResetHold() {
    heldSeconds = 0.0f;
    SetOutlineReady(false);
    if (CareerParkingHud* hud = Hud()) hud->SetHold(0.0f);
}

void CareerParkingJob::Clear() {
    UnbindImpact();
    // The progress pointer is left alone, so Reward and Description still answer after the course
    // is gone.
    if (Object* root = course.Get()) root->Destroy();
    course = {};
    outlineMaterial = nullptr;
    marker = {};
    // Set directly and not through SetOutlineReady, since the material and marker it would update
    // are already released.
    outlineReady = false;
    heldSeconds = 0.0f;
    nearBay = false;
    if (CareerParkingHud* hud = Hud()) hud->ClearJob();
}

void CareerParkingJob::SetOutlineReady(bool ready) {
    if (ready == outlineReady) return;
    outlineReady = ready;
    if (outlineMaterial)
        outlineMaterial->SetColor(ColorProperty, ready ? ReadyColor : WaitingColor);
    // The marker hides while the outline shows ready, so the two must change together.
    RefreshMarker(owner.ParkingIsRunning());
}

void CareerParkingJob::RefreshMarker(bool active) {
    ParkingTargetMarker* sign = marker.Get();
    if (!sign) return;
    const CareerParkingHud* hud = Hud();
    sign->SetVisible(active && nearBay && !outlineReady && (!hud || hud->FeedbackVisible()));
}

void CareerParkingJob::TestBay(float seconds) {
    const Object& car = *vehicle;
    // The middle of the measured footprint is tested, not the car's origin, which may lie
    // elsewhere on the car.
    const Vec3 centre = car.TransformPoint(footprint.center);
    const Vec3 local = bay.InverseTransformPoint(centre);
    const Vec3 half = footprint.extents * car.WorldScale();
    // Wrapping matters across north: a car at 350 degrees in a bay at 10 differs by 340, which
    // becomes -20.
    const float angle = WrapDegrees(Yaw(car.Rotation()) - Yaw(bay.rotation));
    const float speed = glm::length(body->Velocity());
    const float upright = glm::dot(car.Up(), Axis::Up);
    if (!CareerParkingRules::FitsBay(local, half, angle, BaySize, speed, upright)) {
        SetOutlineReady(false);
        heldSeconds = 0.0f;
        return;
    }
    const Vec3 spin = body->AngularVelocity();
    const bool still = glm::dot(spin, spin) < StillSpinSquared;
    SetOutlineReady(still);
    // A tick of one second adds only 0.3, and a car that still turns loses all it has held. The
    // outline can thus be ready only while the hold is growing.
    heldSeconds = still ? heldSeconds + std::clamp(seconds, 0.0f, MaxHoldStep) : 0.0f;
}

bool CareerParkingJob::Tick(float seconds, bool driving, Vec3 observer) {
    if (!Ready() || !progress) return false;
    const float elapsed = std::max(0.0f, seconds);
    // Time counts on foot as well as in the car; a negative step adds nothing.
    progress->parkingSeconds += elapsed;
    saveElapsed += elapsed;
    // The running time is written at intervals and not on each tick; a knock is written at once in
    // OnImpact.
    if (saveElapsed >= SaveSeconds) {
        saveElapsed = 0.0f;
        CareerSave::Write();
    }

    const bool withCar = vehicle && body;
    if (driving && withCar) {
        TestBay(seconds);
    } else {
        SetOutlineReady(false);
        // Leaving the wheel or losing the car restarts the hold.
        heldSeconds = 0.0f;
    }

    const Vec3 apart = observer - bay.position;
    const float squared = glm::dot(apart, apart);
    // The two limits keep the aids from flickering: at 28 m a player who was near stays near,
    // while one who is approaching is not near yet.
    nearBay = nearBay ? squared <= FarSquared : squared <= NearSquared;

    if (CareerParkingHud* hud = Hud()) {
        // The order matters. UpdateStatus decides whether the sensors show, which Scan depends on,
        // and it empties the gauge when the aids are off, so SetHold must come after it to show
        // the true hold.
        hud->UpdateStatus(std::sqrt(squared), progress->parkingSeconds, progress->parkingHits,
                          Reward(), driving && nearBay && withCar);
        hud->SetHold(heldSeconds);
        if (driving && withCar) hud->Scan(*vehicle, body.Get(), footprint);
    }
    // This stays true on later ticks while the car keeps still, so the caller must end the job or
    // expect it again.
    return heldSeconds >= HoldSeconds;
}

void CareerParkingJob::OnImpact(float severity) {
    // The sensor stays bound as long as the vehicle does, so knocks outside a running job are
    // filtered here.
    if (!progress || !owner.ParkingIsRunning()) return;
    ++progress->parkingHits;
    progress->parkingImpact += severity;
    ResetHold();
    CareerSave::Write();
}

int CareerParkingJob::Reward() const {
    // The pay is worked out from the progress on each call, so the status line and the description
    // use the same figures.
    if (!progress) return 0;
    return CareerParkingRules::RewardCoins(progress->parkingDistance, progress->parkingSeconds,
                                           progress->parkingHits, progress->parkingImpact);
}

std::string CareerParkingJob::Description() const {
    if (!progress) return {};
    std::string text = FormatNumber(std::round(progress->parkingDistance), "0") + " m\n";
    // Seconds are cut to whole ones, so 59.9 reads as 59, while the distance above is rounded to
    // the nearest metre.
    text += QrxUiLocalization::Format("career.parking_status",
                                      static_cast<int>(std::floor(progress->parkingSeconds)),
                                      progress->parkingHits, FormatNumber(Reward(), "N0"));
    return text;
}

}  // namespace Tarmavion::Career
