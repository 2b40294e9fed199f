#pragma once

#include <string>
#include <string_view>

namespace QRX::Multiplayer {

/// The one line in which a client describes itself.
namespace QrxOnlineDataComposer {
std::string Compose(std::string_view profile, std::string_view motion, std::string_view roomState);
}

/// What a room's members share: pairs "key|value" joined by "&".
namespace RoomStateProtocol {

inline constexpr std::string_view MapKey = "map";

/// Empty for an id that is not valid.
std::string BuildMapState(std::string_view mapId);
bool IsValidMapId(std::string_view value);
/// Whether the text is well formed. `mapId` is empty when it is not, or names no map.
bool TryGetMapId(std::string_view roomState, std::string& mapId);

}  // namespace RoomStateProtocol

}  // namespace QRX::Multiplayer
