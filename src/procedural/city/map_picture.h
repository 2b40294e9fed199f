#pragma once

#include "engine/render/render_fwd.h"
#include "procedural/city/plan/layout.h"

namespace Tarmavion::Content::City {

/// The square of the ground that the picture covers.
engine::Rect MapArea(const Plan& plan);
/// The city from above, with north at the top.
engine::TexturePtr DrawMap(const Layout& layout);

}  // namespace Tarmavion::Content::City
