/*
 * Writes the player's coin balance into the label on its object, once when enabled and again after
 * each change notice until it is disabled.
 */
#pragma once

#include "engine/core/text_format.h"
#include "engine/scene/object.h"
#include "engine/ui/text/label.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"

namespace Tarmavion::Garage {

/// Keeps the label on its object at the player's coins.
class CoinLabel final : public engine::Component {
    using Save = QRX::UserData::UserDataService;

    void OnEnable() override {
        changes = Save::Changed.Subscribe([this](auto&) { Write(); });
        // The notice reports later changes only, so the opening text is written here.
        Write();
    }
    void OnDisable() override { changes.Reset(); }
    void Write() {
        const std::int64_t coins = GarageVehicleAccess::Balance(Save::Current().privateData);
        Owner().Get<engine::ui::Label>()->SetText(engine::FormatNumber(coins, "N0"));
    }

    engine::Subscription changes;
};

}  // namespace Tarmavion::Garage
