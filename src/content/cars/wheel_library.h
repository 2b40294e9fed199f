#pragma once

#include "engine/render/render_fwd.h"

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// Adds the run's wheel library under `parent`: the wheel sets a car can wear in place of its own.
/// A second library, in a later scene, gives way to the first.
engine::Object& AddWheelLibrary(engine::Object& parent);

/// The rim paint of every set of the library; a car that is to repaint them names it as its wheel
/// paint.
const engine::MaterialPtr& LibraryRimPaint();

}  // namespace Tarmavion::Content
