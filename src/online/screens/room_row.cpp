/*
 * Shows one room summary and reports a press through the callback it was given. The row copies the
 * code and the lock flag, so it does not depend on the summary after `Configure` returns, and it
 * can be filled again or hidden for reuse.
 */
#include "online/screens/room_row.h"

#include "engine/core/text_format.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/label.h"

namespace QRX::Multiplayer {

using namespace engine;

void QrxMultiplayerRoomRow::OnCreate() {
    if (!roomNameText) roomNameText = Owner().GetInChildren<ui::Label>(Inactive::Include);
    // A peer chose the code: its tags must show as typed.
    for (ui::Label* label : {roomNameText.Get(), playerCountText.Get()}) {
        if (label) label->richText = false;
    }
}

void QrxMultiplayerRoomRow::Configure(const RoomSummary* room,
                                      std::function<void(QrxMultiplayerRoomRow&)> onSelected) {
    RoomCode = room ? room->Code : std::string();
    IsLocked = room && room->IsLocked;
    selected = std::move(onSelected);
    if (roomNameText) roomNameText->SetText(RoomCode);
    if (playerCountText) {
        playerCountText->SetText(
            room ? FormatComposite("{0}/{1}", room->PlayerCount, room->Capacity) : std::string());
    }
    if (lockedIcon) lockedIcon->SetActive(IsLocked);
    // A room that cannot be joined stays listed, but its button does not react.
    if (auto* button = Owner().GetInChildren<ui::Button>(Inactive::Include))
        button->interactable = room && room->IsJoinable;
    Owner().SetActive(room != nullptr);
}

void QrxMultiplayerRoomRow::Hide() {
    // Dropping the callback makes a later `SelectRoom` on the hidden row do nothing.
    selected = nullptr;
    Owner().SetActive(false);
}

void QrxMultiplayerRoomRow::SelectRoom() {
    if (selected) {
        // Called through a copy, because the callback may lead to `Configure` or `Hide` on this
        // same row, which would replace the function while it runs.
        const auto call = selected;
        call(*this);
    }
}

}  // namespace QRX::Multiplayer
