#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The overlay of a gameplay scene while the player is in a room: the room, the players, Leave,
/// the room creator's map panel and the room chat.
void BuildOnlineHud(engine::Object& root);

}  // namespace Tarmavion::Content
