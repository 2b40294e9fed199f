#pragma once

#include <array>

#include "modes/free_roam/rules/challenge_rules.h"

namespace Tarmavion::FreeRoam {

/// Everything free roam marks on its panels, maps and markers. The value is the index of the
/// kind's icon and colour: a challenge's kind keeps the value of its `ChallengeKind`, and the
/// supply crate and the landmarks follow.
enum class FreeRoamKind : int { Radar = 0, Trial = 1, Destruction = 2, Airdrop = 3, Landmark = 4 };

/// Every kind once, in the order of their values.
inline constexpr std::array FreeRoamKinds{FreeRoamKind::Radar, FreeRoamKind::Trial,
                                          FreeRoamKind::Destruction, FreeRoamKind::Airdrop,
                                          FreeRoamKind::Landmark};
inline constexpr int FreeRoamKindCount = static_cast<int>(FreeRoamKinds.size());

/// Every kind of challenge once, in the order of their values.
inline constexpr std::array ChallengeKinds{ChallengeKind::Radar, ChallengeKind::Trial,
                                           ChallengeKind::Destruction};

/// The index of the kind's icon and colour.
constexpr int KindIndex(FreeRoamKind kind) {
    return static_cast<int>(kind);
}

/// How a challenge of this kind is marked.
constexpr FreeRoamKind KindOf(ChallengeKind kind) {
    switch (kind) {
        case ChallengeKind::Radar: return FreeRoamKind::Radar;
        case ChallengeKind::Trial: return FreeRoamKind::Trial;
        case ChallengeKind::Destruction: return FreeRoamKind::Destruction;
    }
    return FreeRoamKind::Radar;
}

constexpr bool IsChallenge(FreeRoamKind kind) {
    for (const ChallengeKind challenge : ChallengeKinds)
        if (KindOf(challenge) == kind) return true;
    return false;
}

}  // namespace Tarmavion::FreeRoam
