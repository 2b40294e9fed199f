#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tarmavion::Career {

/// One answer the player may give.
struct CareerReply {
    std::string text;
    std::string nextNode;      ///< empty ends the conversation and completes its step
    bool pauseCareer = false;  ///< choosing it pauses the career
};

/// One thing the character says. A speaker reads "name · role".
struct CareerDialogueNode {
    std::string id;
    std::string speaker;
    std::string text;
    std::vector<CareerReply> replies;
};

/// A conversation with the career's character, node by node.
struct CareerDialogue {
    std::vector<CareerDialogueNode> nodes;

    /// The first node for an empty id; null when there is no such node.
    const CareerDialogueNode* Find(std::string_view id) const;
};

/// The two halves of a speaker line: the name before the middle dot and the role after it.
/// Without a dot the whole line is the name and the role is empty.
struct SpeakerLine {
    std::string_view name;
    std::string_view role;
};
SpeakerLine SplitSpeaker(std::string_view speaker);

}  // namespace Tarmavion::Career
