#pragma once

#include <array>
#include <string>

#include "career/director/career_parking_port.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/physics/physics.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/object.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {
class ParkingTargetMarker;
}

namespace Tarmavion::Career {

class CareerDirector;
class CareerParkingHud;
class CareerParkingImpact;
struct CareerSettings;

/// The career's parking job: a bay between two parked cars at a place of the city, the test of
/// the player's car standing still inside it, and the time and knocks that set its pay.
class CareerParkingJob final : public CareerParkingPort {
public:
    static constexpr engine::Vec2 BaySize{3.8f, 7.5f};  ///< width and length, metres
    static constexpr engine::Color WaitingColor{1.0f, 0.8f, 0.1f, 1.0f};
    static constexpr engine::Color ReadyColor{0.25f, 1.0f, 0.65f, 1.0f};
    static constexpr float HoldSeconds = 2.0f;

    CareerParkingJob(CareerDirector& owner, const CareerSettings* settings);
    ~CareerParkingJob() override;

    bool Create(CareerLocation& location, CareerProgress& saved) override;
    bool Tick(float seconds, bool driving, engine::Vec3 observer) override;
    void BindVehicle() override;
    void ResetHold() override;
    void Clear() override;
    void RefreshMarker(bool active) override;
    bool Ready() const override { return static_cast<bool>(course); }
    engine::Vec3 Position() const override { return bay.position; }
    bool NearBay() const override { return nearBay; }
    int Reward() const override;
    std::string Description() const override;

    float HeldSeconds() const { return heldSeconds; }
    bool OutlineReady() const { return outlineReady; }
    /// How far each parked car stands from the middle of the bay.
    float ObstacleOffset() const { return obstacleOffset; }

private:
    bool TryPose(const engine::Object& checkpoint, engine::Pose& pose);
    /// The height of the solid, level ground under a point, if any.
    bool GroundUnder(engine::Vec3 point, float& height);
    bool AreaIsFree(const engine::Pose& pose);
    bool GroundIsFlat(const engine::Pose& pose, float height);
    bool RoomForParkedCars(const engine::Pose& pose);
    engine::Pose ParkedCarPose(const engine::Pose& pose, int side) const;
    void BuildCourse(const engine::Pose& pose);
    void AddLine(engine::Object& root, engine::Vec3 center, engine::Vec3 size);
    void OnImpact(float severity);
    void SetOutlineReady(bool ready);
    void UnbindImpact();
    void TestBay(float seconds);
    CareerParkingHud* Hud() const;

    CareerDirector& owner;
    const CareerSettings* settings;
    std::array<engine::Collider*, 64> overlaps{};
    std::array<engine::RaycastHit, 32> groundHits{};
    engine::Bounds obstacleBounds{{0.0f, 0.5f, 0.0f}, engine::Vec3(0.5f)};
    float obstacleOffset = 0.0f;

    CareerProgress* progress = nullptr;
    engine::Ref<engine::Object> course;
    engine::Ref<ParkingTargetMarker> marker;
    engine::MaterialPtr outlineMaterial;
    bool outlineReady = false;

    engine::Ref<engine::Object> vehicle;
    engine::Ref<engine::RigidBody> body;
    engine::Ref<CareerParkingImpact> impact;
    engine::Bounds footprint;
    engine::Pose bay;
    float heldSeconds = 0.0f;
    float saveElapsed = 0.0f;
    bool nearBay = false;
};

}  // namespace Tarmavion::Career
