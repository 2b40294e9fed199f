#pragma once

#include <limits>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace Tarmavion::Progression {

/// Turns ordinary driving into progress: the distance driven, with XP, and the day's best speed.
class ProgressionDrivingTracker final : public engine::Component {
public:
    static constexpr float SampleSeconds = 0.5f;  ///< game time
    static constexpr float ReportMeters = 500.0f;
    static constexpr float XpPerReport = 5.0f;
    static constexpr float MaxMetresPerSecond = 120.0f;  ///< a faster move is a teleport
    static constexpr int MinReportedKmh = 40;

    /// Start-up, before the first scene: makes the one tracker of the run.
    static void Install();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void Bind();
    engine::Routine Sample();
    void SampleDistance();
    void SampleSpeed();
    /// Reports the whole metres that are pending.
    void Flush();

    engine::Ref<Traxvel_CarControllerV3> car;
    std::optional<engine::Vec3> lastPosition;  ///< none at the start of a new track
    float pendingMetres = 0.0f;
    int reportedKmh = 0;
    int reportedDay = std::numeric_limits<int>::min();
    engine::Subscription vehicleChanged;
    engine::RoutineHandle sampling;
};

}  // namespace Tarmavion::Progression
