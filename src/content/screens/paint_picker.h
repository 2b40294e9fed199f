#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion {
class VehicleColorPicker;
}

namespace Tarmavion::Content {

/// A colour picker in `card`: the field beside the hue strip, the swatches with the hex field and
/// the field's mode, then a slider for each of red, green, blue, saturation, value and alpha.
VehicleColorPicker& AddColorPicker(Node card, float fieldHeight);

}  // namespace Tarmavion::Content
