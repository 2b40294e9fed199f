#pragma once

#include <string_view>

#include "career/rules/career_progress.h"
#include "player_data/wallet.h"

namespace Tarmavion::Career::CareerSave {

inline constexpr std::string_view PreferenceKey = "Tarmavion.Career.v1";

/// Start-up, before the player document is first made: forgets the cached record and notes
/// whether this device had played before.
void ResetSession();
/// Whether the device held any save when the game was launched.
bool HadGameSaveAtLaunch();

/// The record, read once and then shared with everyone who asks.
CareerProgress& Read();
/// Stores the cached record durably, when there is one.
void Write();

}  // namespace Tarmavion::Career::CareerSave
