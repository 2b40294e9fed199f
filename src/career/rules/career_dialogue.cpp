/*
 * Looks conversation nodes up by id, with the first node as the entry point, and splits a speaker
 * line into views of the caller's text, which must outlive them.
 */
#include "career/rules/career_dialogue.h"

#include "engine/core/text.h"

namespace Tarmavion::Career {

const CareerDialogueNode* CareerDialogue::Find(std::string_view id) const {
    if (nodes.empty()) return nullptr;
    if (id.empty()) return &nodes.front();
    for (const CareerDialogueNode& node : nodes) {
        if (node.id == id) return &node;
    }
    return nullptr;
}

SpeakerLine SplitSpeaker(std::string_view speaker) {
    constexpr std::string_view Dot = "\u00B7";
    const std::size_t at = speaker.find(Dot);
    if (at == std::string_view::npos) return {engine::Trim(speaker), {}};
    // Skips the dot's whole encoding, which is two bytes in UTF-8.
    return {engine::Trim(speaker.substr(0, at)), engine::Trim(speaker.substr(at + Dot.size()))};
}

}  // namespace Tarmavion::Career
