#pragma once

#include "engine/render/render_fwd.h"

namespace Tarmavion::DragRacing {

/// Draws the glyph atlas of the drag boards from the game's heavy typeface: every glyph of the
/// boards as a grid of round LED dots in its 32 x 48 cell, bottom row first, coverage in alpha.
/// Made once; later calls return the same texture.
const engine::TexturePtr& DragGlyphAtlas();

}  // namespace Tarmavion::DragRacing
