#pragma once

#include <string>
#include <string_view>

#include "career/rules/career_mission.h"
#include "career/rules/career_progress.h"

namespace Tarmavion::Career {

/// The cursor of the running mission: which step is current, kept in step with the record.
class CareerMissionState {
public:
    /// Throws std::invalid_argument without a record.
    explicit CareerMissionState(CareerProgress* progress);

    const CareerMission* Mission() const { return mission.get(); }
    const CareerMissionPtr& MissionPtr() const { return mission; }
    CareerProgress& Progress() const { return *progress; }
    int Index() const { return index; }
    /// Null before the first step is begun and past the last.
    const CareerStep* Current() const;

    /// Starts the mission, at the saved step when `resume` and the record is of this mission.
    /// Throws std::invalid_argument "Invalid mission." for a missing or invalid one.
    void Begin(CareerMissionPtr mission, bool resume);
    /// Moves past the current step when it is of this kind and at this place.
    bool Complete(CareerStepKind kind, std::string_view target);
    /// The location id that a step's target names, aliases filled in from the record.
    const std::string& ResolveTarget(const std::string& target) const;

private:
    void SyncStep();

    CareerProgress* progress;
    CareerMissionPtr mission;
    int index = 0;
};

}  // namespace Tarmavion::Career
