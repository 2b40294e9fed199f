#pragma once

#include "content/cars/car_model.h"
#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// What every bench of the workshop works on: a car that is in no roster, and a column of panels
/// down the right of the screen.
struct Workshop {
    engine::Object& top;
    CarModel car;
    Node benches;  ///< each bench adds its panel here
};

/// The scene "Workshop": a car on a stand for trying out what no screen of the game reaches.
void BuildWorkshop(engine::Object& top);

// The benches, one file each.

/// Window tint by a bare slider, picked colours that are kept, and the picker's smooth sprites.
void AddPaintBench(Workshop& workshop);
/// Wheel sets on the car in turn, painted in the car's rim colour.
void AddWheelBench(Workshop& workshop);

}  // namespace Tarmavion::Content
