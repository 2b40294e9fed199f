#pragma once

#include <map>
#include <vector>

#include "appearance/wheels/wheel_set.h"

namespace Tarmavion {

class Traxvel_WheelCollider;

/// The wheel models taken off a car's sockets, kept to be put back on when asked for again.
class WheelPool {
public:
    /// Parks every child of the socket: switched off and detached, where it was.
    void DespawnAllChildren(engine::Object& socket);
    /// A wheel showing `model` on the socket: one parked from it if there is one, else a new one.
    engine::Object& Spawn(engine::Object& socket, const engine::TemplatePtr& model);
    /// Parks what the socket shows and puts back the wheels the car was built with, as they were.
    void RestoreOwnWheels(engine::Object& socket);

private:
    struct Parked {
        engine::Ref<engine::Object> wheel;
        engine::TemplatePtr model;  ///< null for a wheel the car was built with
        /// As the model made them, since a set may have dressed them otherwise.
        std::vector<std::vector<engine::MaterialPtr>> materials;
        engine::Pose localPose;  ///< on the socket, when it was parked
        bool wasActive = true;
    };

    std::map<const engine::Object*, std::vector<Parked>> parked;  ///< by socket
    /// Which model each wheel out on a socket shows.
    std::map<const engine::Object*, Parked> shown;
};

/// Puts the wheels of a wheel set on a car's four sockets, sized to its wheels, in its rim paint.
class WheelVisualizer final : public engine::Component {
public:
    engine::Ref<Traxvel_WheelCollider> frontLeftWC, frontRightWC, rearLeftWC, rearRightWC;
    engine::Ref<engine::Object> frontLeftSocket, frontRightSocket, rearLeftSocket, rearRightSocket;
    std::shared_ptr<const CarWheelFitProfile> fitProfile;  ///< none: the defaults

    void ApplyWheelSet(const WheelSetPtr& set);
    /// Takes any set off: the car shows its own wheels again.
    void ShowOwnWheels();

private:
    void FitWheel(const Traxvel_WheelCollider* wheel, engine::Object* socket,
                  const engine::TemplatePtr& model, bool right, bool front, const WheelSet& set);

    WheelPool pool;
    std::vector<engine::Ref<engine::Object>> sockets;
};

/// A developer's key: space puts the next wheel set of the library on the car.
class WheelChangeKey final : public engine::Component {
public:
    engine::Ref<WheelVisualizer> viz;
    int index = 0;  ///< the set shown last

    /// What space does; also for a button.
    void ShowNext();

private:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Tarmavion
