#pragma once

#include "player_data/document/user_data_document.h"

/// Credits drift coins to the player's private data, in whole tens and never past what the
/// balance can hold.
namespace Tarmavion::Drifting::DriftRewardWallet {

/// Gives what was credited: `amount` rounded down to tens, cut to the balance's headroom; 0 when
/// nothing fits.
int Credit(QRX::UserData::UserDataPrivateData& data, int amount);

}  // namespace Tarmavion::Drifting::DriftRewardWallet
