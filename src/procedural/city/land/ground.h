#pragma once

#include "procedural/city/kit/model.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

struct Cover {
    Surface surface;
    Color color;
};

/// What lies inside a block's pavement.
Cover CoverOf(LandUse use);

/// The half of each road that is nearer to the block, its kerb and its pavement. Neighbouring
/// blocks share the points of their centre lines, so the roads have no seams.
void BuildRoadside(Model& model, const Block& block);
/// The ground inside the pavement.
void BuildGround(Model& model, const Block& block);
/// The roadside and the ground of `BuildRoadside` and `BuildGround` as seen from afar, in coarser
/// tiles, into `model.farGrounds`. A pit keeps its near ground at every distance.
void BuildFarGround(Model& model, const Block& block);
/// Trees and bushes wherever the block has room for them.
void Plant(Model& model, const Block& block, const Layout& layout, engine::Random& random);

}  // namespace Tarmavion::Content::City
