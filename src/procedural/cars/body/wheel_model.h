#pragma once

#include <string>

#include "engine/render/render_fwd.h"
#include "procedural/cars/body/car_sheet.h"

namespace Tarmavion::Content {

/// How far the face of the brake disc lies outside the middle of the wheel.
float BrakeDiscX(const WheelStyle& style);

/// A tyre on a rim with a brake disc behind it, about the x axis and facing +x.
struct WheelModel {
    explicit WheelModel(const WheelStyle& style);

    /// Adds a wheel, with the car's axes, that faces away from the centre line.
    engine::Object& AddTo(engine::Object& vehicle, std::string name, engine::Vec3 hub) const;

    engine::MeshPtr mesh, distant;  ///< slot 0 is the tyre and the brake, slot 1 the rim
    engine::MaterialPtr rim;
};

}  // namespace Tarmavion::Content
