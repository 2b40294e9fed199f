#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The how-to panels of the three challenge kinds, one after another: closing one opens the
/// next, and after the last a line says that all were read.
void BuildFreeRoamHowToPage(engine::Object& top);

}  // namespace Tarmavion::Content
