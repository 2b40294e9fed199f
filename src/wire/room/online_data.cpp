/*
 * Builds the client's line and the room state's map pair, and reads the map id back under the same
 * validity rule that was used to build it.
 */
#include "wire/room/online_data.h"

#include <fmt/format.h>

#include "wire/room/text_cutter.h"
#include "wire/room/validator.h"

namespace QRX::Multiplayer {

std::string QrxOnlineDataComposer::Compose(std::string_view profile, std::string_view motion,
                                           std::string_view roomState) {
    std::string line;
    line.reserve(profile.size() + motion.size() + roomState.size() + 2);
    // Both separators are written even around an empty part, so the parts keep their places.
    line.append(profile).append(1, '%').append(motion).append(1, '%').append(roomState);
    return line;
}

std::string RoomStateProtocol::BuildMapState(std::string_view mapId) {
    return IsValidMapId(mapId) ? fmt::format("{}|{}", MapKey, mapId) : "";
}

bool RoomStateProtocol::IsValidMapId(std::string_view value) {
    return !value.empty() && value.size() <= 64 &&
           std::ranges::all_of(value, QrxMultiplayerValidator::IsIdCharacter);
}

bool RoomStateProtocol::TryGetMapId(std::string_view roomState, std::string& mapId) {
    mapId.clear();
    std::string_view named;
    for (TextCutter pairs(roomState, '&'); !pairs.Rest().empty();) {
        TextCutter pair(pairs.Next(), '|');
        const std::string_view key = pair.Next();
        // One malformed pair fails the whole text, even under a key that is otherwise skipped.
        if (key.empty() || !pair.More()) return false;
        if (key != MapKey) continue;
        // A later map pair replaces an earlier one, but each must be valid.
        named = pair.Rest();
        if (!IsValidMapId(named)) return false;
    }
    // Assigned only after the loop, so a failure midway leaves `mapId` empty; an empty text
    // succeeds with no map.
    mapId = named;
    return true;
}

}  // namespace QRX::Multiplayer
