#pragma once

namespace Tarmavion::Content {

/// Names the roster, the garage's offers, the loading screen, the ads and the analytics file.
void AddShellResources();

}  // namespace Tarmavion::Content
