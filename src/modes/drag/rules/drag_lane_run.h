#pragma once

#include "modes/drag/rules/drag_start_cycle.h"

/// One lane's run on the drag strip: staged, launched on green, timed to the finish line, or
/// thrown out as a false start.
namespace Tarmavion::DragRacing {

enum class DragRunState : int { Empty = 0, Staged = 1, Racing = 2, Finished = 3, FalseStart = 4 };

class DragLaneRun {
public:
    /// Stages `vehicleId` (0 is no car), replacing any staged car; a racing run is kept.
    void Stage(int vehicleId);
    /// The staged car crossing the start line at `monotonicSeconds`. Launches the run on green,
    /// with the seconds since green as its reaction; any other light is a false start. False when
    /// the run did not launch.
    bool CrossStart(int vehicleId, double monotonicSeconds, const DragStartCycle& cycle);
    /// The racing car crossing the finish line; true when this finishes the run.
    bool CrossFinish(int vehicleId, double monotonicSeconds);
    void Reset();

    DragRunState State() const { return state_; }
    int VehicleId() const { return vehicleId_; }
    double LaunchTime() const { return launchTime_; }
    double Elapsed() const { return elapsed_; }
    double Reaction() const { return reaction_; }

private:
    DragRunState state_ = DragRunState::Empty;
    int vehicleId_ = 0;
    double launchTime_ = 0.0;
    double elapsed_ = 0.0;
    double reaction_ = 0.0;
};

}  // namespace Tarmavion::DragRacing
