/*
 * Builds one panel of labels, inputs and buttons and hands them to a QrxMultiplayerUIAdapter that
 * sits on the same panel object. The fields are filled inside the AddWith callback, next to the
 * widget each one points at. No button gets a click handler here, so what a press does is left
 * entirely to the adapter.
 */
#include "content/dev/workshop/workshop.h"
#include "online/screens/ui_adapter.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::Multiplayer::QrxMultiplayerUIAdapter;

void AddOnlineBench(Workshop& workshop) {
    const auto panel =
        workshop.benches.Panel("Online Bench").AsColumn({.spacing = 14, .padding = 28}).FitHeight();
    panel.Object().AddWith<QrxMultiplayerUIAdapter>([&](QrxMultiplayerUIAdapter& adapter) {
        panel.Label("Title", "Online, bare", TextRole::Heading);
        const auto facts = panel.Row("Facts", {.spacing = 12, .expand = true}).Height(40);
        adapter.currentRoomText = facts.Label("Room", "", TextRole::Body);
        // Rich text is off so that whatever the adapter writes here shows as it stands, with any
        // tags in it left as plain characters.
        adapter.currentRoomText->richText = false;
        adapter.onlineCountText = facts.Label("Count", "", TextRole::Body).Align(Anchor::Right);
        // The fixed height holds the line's place while the text is empty, so the inputs below do
        // not shift when a message appears.
        adapter.statusText = panel.Label("Status", "", TextRole::Caption).Height(32);
        adapter.roomCodeInput = panel.Input("Room Code", "Room code").Height(72);
        adapter.passwordInput = panel.Input("Password", "Password").Height(72);
        adapter.passwordInput->masked = true;
        adapter.unlistedToggle = panel.Toggle("Unlisted", "Unlisted").Height(56);

        const auto first = panel.Row("Actions", {.spacing = 12, .expand = true}).Height(64);
        adapter.playAutoButton = first.Button("Play Auto", "Quick", Tone::Primary);
        adapter.createRoomButton = first.Button("Create", "Create");
        adapter.joinRoomButton = first.Button("Join", "Join");
        const auto second = panel.Row("More Actions", {.spacing = 12, .expand = true}).Height(64);
        adapter.refreshRoomsButton = second.Button("Refresh", "Refresh");
        adapter.cancelButton = second.Button("Cancel", "Cancel");
        adapter.leaveButton = second.Button("Leave", "Leave", Tone::Danger);

        const auto list = panel.Card("Rooms").Height(220);
        adapter.roomsOnlineText = list.Paragraph("Text", "", TextRole::Body).Fill({16});
        adapter.roomsOnlineText->richText = false;
    });
}

}  // namespace Tarmavion::Content
