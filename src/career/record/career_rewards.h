#pragma once

#include <string_view>

#include "career/rules/career_progress.h"
#include "player_data/document/user_data_document.h"

namespace Tarmavion::Career::CareerRewards {

inline constexpr int TutorialCoins = 50000;  ///< pay of the opening drive
/// The number of the last job paid, kept with the coins so that no job pays twice.
inline constexpr std::string_view ReceiptKey = "career.rewarded-completions.v1";

/// 5000 to 15000 coins, by the length of the round trip in metres.
int DeliveryCoins(float roundTripMetres);
/// 6000 to 12000 coins, by the trip's length in metres.
int TaxiCoins(float distanceMetres);

/// Pays `amount` for the job of this number, unless that job or a later one was paid already.
/// Saves nothing: the caller saves the player's private progress.
bool TryGrant(QRX::UserData::UserDataPrivateData& data, int completionNumber, int amount);

/// The receipt counter of the player's coins, 0 when none was kept.
int Receipts(const QRX::UserData::UserDataPrivateData& data);
/// Raises the record's count of settled jobs to the receipts, so that a record that was lost
/// or reset does not leave the next jobs unpaid.
void CatchUpWithReceipts(CareerProgress& progress);

}  // namespace Tarmavion::Career::CareerRewards
