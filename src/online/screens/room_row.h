#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"
#include "wire/room/room_records.h"

namespace QRX::Multiplayer {

/// One room of the online menu's browser: its code, how full it is and whether it is locked.
/// Room codes are the players' own words, so the global re-translation leaves the row alone.
class QrxMultiplayerRoomRow final : public engine::Component,
                                    public Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Label> roomNameText;  ///< else the first label below the row
    engine::Ref<engine::ui::Label> playerCountText;
    engine::Ref<engine::Object> lockedIcon;

    std::string RoomCode;
    bool IsLocked = false;

    /// Shows `room`, or hides the row without one.
    void Configure(const RoomSummary* room, std::function<void(QrxMultiplayerRoomRow&)> onSelected);
    void Hide();
    /// Bound to the row's button.
    void SelectRoom();

private:
    void OnCreate() override;

    std::function<void(QrxMultiplayerRoomRow&)> selected;
};

}  // namespace QRX::Multiplayer
