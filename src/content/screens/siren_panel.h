#pragma once

#include "engine/scene/object.h"

namespace Tarmavion::Content {

/// The driving screen's siren drawer: its toggle in the upper half of the left edge, and six
/// buttons that slide in below it. Its template lives at "UI/VehicleSguPanel".
void BuildSirenPanel(engine::Object& root);

}  // namespace Tarmavion::Content
