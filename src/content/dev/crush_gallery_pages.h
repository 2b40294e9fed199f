#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The training HUD's destruction hints as a screen without the row of counts words them: a
/// course without rings above, one with rings below.
void BuildCrushHintsPage(engine::Object& top);

}  // namespace Tarmavion::Content
