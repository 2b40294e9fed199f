#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// Records what one car does at each physics step, and plays that back on the same car.
class Traxvel_Recorder final : public engine::Component {
public:
    enum class Mode { Neutral, Play, Record };

    struct PlayerInput {
        float throttleSignal, brakeSignal, steerSignal, handbrakeSignal;
        float clutchSignal, boostSignal, fuelSignal;
        int direction;
        bool canGoReverse;
        int currentGear;
        bool changingGear;
        Traxvel_CarControllerV3::IndicatorsOn indicatorsOn;
        bool lowBeamHeadLightsOn, highBeamHeadLightsOn;
    };
    using PlayerTransform = engine::Pose;
    struct PlayerRigidBody {
        engine::Vec3 velocity;
        engine::Vec3 angularVelocity;
    };

    /// A drive: each list has one entry for each step.
    struct RecordedClip {
        std::string recordName = "New Record";
        std::vector<PlayerInput> inputs;
        std::vector<PlayerTransform> transforms;
        std::vector<PlayerRigidBody> rigids;
    };
    using ClipPtr = std::shared_ptr<const RecordedClip>;

    engine::Ref<Traxvel_CarControllerV3> carController;
    ClipPtr recorded;  ///< the clip last stored or chosen

    Mode CurrentMode() const { return mode; }

    /// Starts a recording, or ends and stores the one under way.
    void Record();
    /// Starts or ends the playback of `recorded`. A recording under way is dropped.
    void Play();
    void Play(ClipPtr clip);
    /// Ends either, storing nothing.
    void Stop();

private:
    void OnStep() override;

    void StoreRecord();
    engine::Routine Replay(ClipPtr clip);

    Mode mode = Mode::Neutral;
    RecordedClip take;  ///< the recording under way
    engine::RoutineHandle playback;
    bool wasExternal = false;  ///< something else drove the car before the playback
};

}  // namespace Tarmavion
