#pragma once

namespace Tarmavion::Content {

/// The paint's scratches and the wheel sets, by the paths the appearance asks for.
void AddAppearanceResources();

}  // namespace Tarmavion::Content
