#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "career/rules/career_dialogue.h"

namespace Tarmavion::Career {

/// What a step asks of the player. The numbers are stored.
enum class CareerStepKind {
    Dialogue = 0,
    ChooseVehicle = 1,
    EnterVehicle = 2,
    DriveTo = 3,
    ExitVehicle = 4,
    Interact = 5,
    Park = 6,
    TutorialTip = 7,
    DriveAway = 8,
    StopVehicle = 9,
};

/// Aliases that a step's target may name, filled in from the running job.
namespace CareerTargets {
inline constexpr std::string_view Delivery = "$delivery";
inline constexpr std::string_view TaxiPickup = "$taxi-pickup";
inline constexpr std::string_view TaxiDropoff = "$taxi-dropoff";
}  // namespace CareerTargets

/// One thing to do in a mission.
struct CareerStep {
    std::string id;
    CareerStepKind kind = CareerStepKind::Dialogue;
    std::string objective;  ///< for a tip, its text
    /// A location id or an alias; for a conversation, the place whose character is framed.
    std::string target;
    std::shared_ptr<const CareerDialogue> dialogue;
    std::string interactionLabel;  ///< the button of an Interact step, the confirmation of a tip
};

/// A story mission or a job: steps done one after another.
struct CareerMission {
    std::string id;
    std::string title;
    std::vector<CareerStep> steps;

    /// -1 when no step has this id.
    int IndexOf(std::string_view stepId) const;
    /// Whether the mission can run; else `error` says the first thing wrong with it.
    bool Validate(std::string& error) const;
};

using CareerMissionPtr = std::shared_ptr<const CareerMission>;

}  // namespace Tarmavion::Career
