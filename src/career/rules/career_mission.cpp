/*
 * Checks that a mission's data can be run, and finds steps by id. Validate walks the steps in
 * order, hands each to StepError and through it to DialogueError, and stops at the first fault. An
 * empty message means that no fault was found. The messages are string literals, so the views that
 * carry them stay valid after the helpers return.
 */
#include "career/rules/career_mission.h"

#include <algorithm>
#include <set>

#include "engine/core/text.h"

namespace Tarmavion::Career {
namespace {

bool NeedsTarget(CareerStepKind kind) {
    return kind == CareerStepKind::DriveTo || kind == CareerStepKind::Interact ||
           kind == CareerStepKind::Park;
}

/// Nodes and replies of a conversation, node by node; empty when they hang together.
std::string_view DialogueError(const CareerDialogue& dialogue) {
    const auto named = [&](std::string_view id) {
        return std::any_of(dialogue.nodes.begin(), dialogue.nodes.end(),
                           [&](const CareerDialogueNode& node) { return node.id == id; });
    };
    std::set<std::string_view> ids;
    for (const CareerDialogueNode& node : dialogue.nodes) {
        // A node without replies would leave the player no way on, as choosing a reply is what
        // leads to another node or ends the conversation.
        if (engine::IsBlank(node.id) || !ids.insert(node.id).second || node.replies.empty()) {
            return "Dialogue nodes need unique IDs and replies.";
        }
        for (const CareerReply& reply : node.replies) {
            // The search covers the whole list, so a reply may point forward, back or to its own
            // node.
            if (!reply.nextNode.empty() && !named(reply.nextNode)) {
                return "Dialogue reply references a missing node.";
            }
        }
    }
    return {};
}

std::string_view StepError(const CareerStep& step) {
    if (step.kind == CareerStepKind::TutorialTip &&
        (engine::IsBlank(step.objective) || engine::IsBlank(step.interactionLabel))) {
        return "Tutorial tips need text and a confirmation label.";
    }
    if (step.kind == CareerStepKind::Dialogue && (!step.dialogue || step.dialogue->nodes.empty())) {
        return "Dialogue step has no conversation.";
    }
    if (NeedsTarget(step.kind) && step.target.empty()) return "World steps need a location ID.";
    // A conversation is checked on whatever kind of step carries it, not just on Dialogue steps.
    if (step.dialogue) return DialogueError(*step.dialogue);
    return {};
}

}  // namespace

int CareerMission::IndexOf(std::string_view stepId) const {
    const auto found = std::find_if(steps.begin(), steps.end(),
                                    [&](const CareerStep& step) { return step.id == stepId; });
    return found == steps.end() ? -1 : static_cast<int>(found - steps.begin());
}

bool CareerMission::Validate(std::string& error) const {
    error.clear();
    if (engine::IsBlank(id) || steps.empty()) {
        error = "Mission needs an ID and at least one step.";
        return false;
    }
    std::set<std::string_view> ids;
    for (const CareerStep& step : steps) {
        // Unique ids matter because a saved position is a step id and IndexOf returns the first
        // match.
        if (engine::IsBlank(step.id) || !ids.insert(step.id).second) {
            error = "Step IDs must be nonempty and unique.";
            return false;
        }
        if (const std::string_view stepError = StepError(step); !stepError.empty()) {
            error = stepError;
            return false;
        }
    }
    return true;
}

}  // namespace Tarmavion::Career
