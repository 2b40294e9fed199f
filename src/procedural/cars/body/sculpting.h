#pragma once

#include "procedural/cars/body/skin.h"

namespace Tarmavion::Content {

/// The right half of a body before it is parted into panels.
struct Sculpture {
    Patch bare;   ///< the hull and the glasshouse, with nothing cut out: for finding places on
    Patch skin;   ///< with its cabin and arches open and its hollows sunk
    Patch added;  ///< what lies on the skin: lips, wells, trim and lenses
};

/// A coarse one leaves out whatever is too small to see from afar.
Sculpture Sculpt(const CarSheet& sheet, Detail detail);

/// The inside of the body: a coarse copy of the skin that faces inward.
Patch Lining(const CarSheet& sheet);

/// The x of the inner wall of a wheel well.
float WellX(const CarSheet& sheet);
/// The z of the face of the dashboard.
float DashboardZ(const CabinLayout& cabin);

}  // namespace Tarmavion::Content
