#pragma once

#include "procedural/cars/body/car_sheet.h"

/// The uncut surfaces of a car's right half.
namespace Tarmavion::Content {

enum class Detail { Coarse, Fine };

/// The wall, the deck and the floor. Their chart is the plan before its corners are swept back.
Patch HullSkin(const HullShape& hull, Detail detail);
/// The side and the roof, standing on the deck, with their windows in.
Patch GlasshouseSkin(const HullShape& hull, const GlasshouseShape& shape, Detail detail);

/// The part of the deck that the glasshouse stands over.
Region Footprint(const Patch& glasshouse);
/// What a tailgate that is hinged at `z` takes of the roof.
Region TailgateRegion(const GlasshouseShape& shape, float z);

/// The height of the deck over a point of the chart.
float DeckHeight(const HullShape& hull, float x, float z);
/// Narrows the plan by the width curve, and sweeps its corners back.
engine::Vec3 Swept(const HullShape& hull, engine::Vec3 point);

}  // namespace Tarmavion::Content
