#pragma once

#include "content/screens/widgets.h"
#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// What every bench of the workshop works on: a car that is in no roster, and columns of panels
/// down the sides of the screen.
struct Workshop {
    engine::Object& top;
    CarModel car;
    Node screen;       ///< the whole screen, for what opens over the benches
    Node benches;      ///< each bench adds its panel here
    Node sideBenches;  ///< a column down the left, for a tall bench
};

/// The scene "Workshop": a car on a stand for trying out what no screen of the game reaches.
void BuildWorkshop(engine::Object& top);

// The benches, one file each.

/// Window tint by a bare slider, picked colours that are kept, and the picker's smooth sprites.
void AddPaintBench(Workshop& workshop);
/// A picker of its own that paints the body and keeps its colour by name.
void AddPickerBench(Workshop& workshop);
/// Wheel sets on the car in turn, painted in the car's rim colour.
void AddWheelBench(Workshop& workshop);
/// The older body-kit switcher on roof lights and aerials, and each country's registration plate.
void AddBodyKitBench(Workshop& workshop);
/// The engine page that the shop replaces, on a roster car beside the stand, and a seven-point
/// torque curve on the stand's car.
void AddPerformanceBench(Workshop& workshop);
/// The session's plain adapter on bare fields and buttons, which no player screen carries.
void AddOnlineBench(Workshop& workshop);
/// A customization kit on the stand's car with its plain buttons, the car's kept stats and
/// previews, and the suspension card with its stiffness slider.
void AddCustomizationBench(Workshop& workshop);
/// The stand car's wheels, grades, aids and kit kept as typed preference arrays, and read back.
void AddPreferencesBench(Workshop& workshop);

}  // namespace Tarmavion::Content
