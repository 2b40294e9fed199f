#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// The game's name in its own lettering.
Widget<ui::Label> AddLogo(Node parent, float fontSize);

/// Covers `parent` with the city at dusk, standing on its lower edge. At a scale of 1 the towers
/// are up to 330 high.
void AddDuskSkyline(Node parent, float scale);

}  // namespace Tarmavion::Content
