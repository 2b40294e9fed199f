/*
 * Moves one lane through staging, launch and finish as a small state machine. CrossStart acts only
 * on the staged car and CrossFinish only on the racing one, so a repeated or out-of-order crossing
 * changes nothing.
 */
#include "modes/drag/rules/drag_lane_run.h"

namespace Tarmavion::DragRacing {

void DragLaneRun::Stage(int vehicleId) {
    if (vehicleId == 0 || state_ == DragRunState::Racing) return;
    elapsed_ = 0.0;
    reaction_ = 0.0;
    state_ = DragRunState::Staged;
    vehicleId_ = vehicleId;
}

bool DragLaneRun::CrossStart(int vehicleId, double monotonicSeconds, const DragStartCycle& cycle) {
    if (state_ != DragRunState::Staged || vehicleId != vehicleId_) return false;
    if (cycle.Signal() != DragSignal::Green) {
        state_ = DragRunState::FalseStart;
        return false;
    }
    launchTime_ = monotonicSeconds;
    state_ = DragRunState::Racing;
    reaction_ = cycle.PhaseSeconds();
    return true;
}

bool DragLaneRun::CrossFinish(int vehicleId, double monotonicSeconds) {
    // Written as a negated comparison so that a NaN time is refused as well as one before the
    // launch.
    if (state_ != DragRunState::Racing || vehicleId != vehicleId_ ||
        !(monotonicSeconds >= launchTime_)) {
        return false;
    }
    state_ = DragRunState::Finished;
    elapsed_ = monotonicSeconds - launchTime_;
    return true;
}

void DragLaneRun::Reset() {
    *this = DragLaneRun{};
}

}  // namespace Tarmavion::DragRacing
