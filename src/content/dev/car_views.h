#pragma once

namespace Tarmavion::Content {

/// Lists the scenes for judging the cars' looks: "CarLineUp" shows them all together, and one such
/// as "CarViews/saloon" shows the car of that sheet from six sides at once.
void AddCarViewScenes();

}  // namespace Tarmavion::Content
