#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The level grid of a player who last played the older set of twenty levels: their stars carried
/// over, but for the levels that the current set replaced. The player's own progress is put back
/// when the page closes.
void BuildParkingOldProgressPage(engine::Object& top);

/// The last parking level passed, and its Next, which leads back to the level grid since there
/// is no level after it. The player's own progress and coins are put back when the page closes.
void BuildParkingLastLevelPage(engine::Object& top);

}  // namespace Tarmavion::Content
