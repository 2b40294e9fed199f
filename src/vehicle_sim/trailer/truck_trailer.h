#pragma once

#include <vector>

#include "engine/physics/joint.h"

namespace engine {
class WheelCollider;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// A towable trailer: a body on plain wheels, hitched by the joint at or above its object.
class Traxvel_TruckTrailer final : public engine::Component {
public:
    struct TrailerWheel {
        engine::Ref<engine::WheelCollider> wheelCollider;
        engine::Ref<engine::Object> wheelModel;

        void Torque(float torque) const;
        void Brake(float torque) const;
    };

    std::vector<TrailerWheel> trailerWheels;
    engine::Ref<engine::Object> COM;
    engine::Ref<engine::Object> legs;  ///< shown while it stands alone
    bool brakeWhenDetached = false;
    float brakeForce = 5000.0f;  ///< N·m

    engine::Ref<Traxvel_CarControllerV3> carController;  ///< the towing car

    bool IsAttached() const { return joint && joint->connectedBody; }
    /// Ignored within a second of the last hitching or dropping.
    void AttachTrailer(Traxvel_CarControllerV3& vehicle);
    void ProcessDetachTrailer();

private:
    void OnStart() override;
    void OnStep() override;
    void OnFrame() override;

    void Unhitch();
    void HandLampsTo(Traxvel_CarControllerV3* vehicle);
    /// Fits the player's view anew, when `towing` is the car it follows.
    void RefitCamera(const Traxvel_CarControllerV3* towing);
    void AlignWheels();

    engine::Ref<engine::RigidBody> rigid;
    engine::Ref<engine::ConfigurableJoint> joint;
    engine::JointFreedom hingeRestrictions;  ///< as authored
    float timer = 0.0f;                      ///< seconds until it may be hitched again
};

/// A hitch, marked by the trigger on its object. When a trailer's meets a car's, they couple.
class Traxvel_TrailerAttachPoint final : public engine::Component {
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Tarmavion
