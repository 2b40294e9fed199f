/*
 * Fills one player row, writing text and colour only where they differ from what is shown, so it
 * can be bound again often.
 */
#include "online/screens/player_list_item.h"

#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"

namespace QRX::Multiplayer {

using namespace engine;
using Localization::QrxUiLocalization;

// A nickname is typed by a player, so its tags are shown as text and not applied as formatting.
void QrxPlayerListItem::OnCreate() {
    if (nicknameText) nicknameText->richText = false;
}

void QrxPlayerListItem::Bind(int position, std::string_view nickname, bool isLocal,
                             std::optional<std::string_view> ping) {
    if (!nicknameText) return;
    std::string line = std::to_string(position) + ". ";
    line += IsBlank(nickname) ? QrxUiLocalization::Text("Player") : std::string(nickname);
    // Without a ping label of its own the row carries the ping in the name line: "2. Ana  ·  45".
    if (!pingText && ping) {
        line += "  \u00B7  ";
        line += *ping;
    }
    if (nicknameText->Text() != line) nicknameText->SetText(line);

    if (pingText) {
        pingText->Owner().SetActive(ping.has_value());
        std::string shown = QrxUiLocalization::Text("network.ping") + ": ";
        if (ping) shown += *ping;
        if (pingText->Text() != shown) pingText->SetText(shown);
    }

    const Color wanted = isLocal ? localPlayerColor : remotePlayerColor;
    const Color now = nicknameText->color;
    const float dr = now.r - wanted.r, dg = now.g - wanted.g, db = now.b - wanted.b,
                da = now.a - wanted.a;
    // Compares the squared distance over all four channels, so tiny float differences do not count
    // as a new colour.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) nicknameText->color = wanted;
}

}  // namespace QRX::Multiplayer
