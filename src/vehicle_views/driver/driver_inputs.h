#pragma once

#include <map>
#include <string>

#include "engine/core/signal.h"
#include "vehicle_views/car_component.h"

namespace Tarmavion {

/// Named axes, each in -1..1, for a driver who sits in no car of ours.
class DriverAxes {
public:
    /// For a touch control to write.
    static void SetTouch(const std::string& name, float value);
    static float Touch(const std::string& name);
    /// "Horizontal" and "Vertical" are the arrow keys and WASD; any other name gives 0.
    static float Device(const std::string& name);
};

/// Tells a seated driver, every frame, that its values are there to be read.
class DriverInputSource : public CarComponent {
public:
    engine::Signal<> updated;

private:
    void OnFrame() override { updated.Raise(); }
};

/// Reads the car that it is in. Without one, all is 0.
class DriverVehicleInputAdapter final : public DriverInputSource {
public:
    float Horizontal() const;
    /// The throttle, or -1 while braking.
    float Vertical() const;
    /// From 1, and -1 in reverse.
    int Gear() const;

private:
    void OnStart() override { FindCar(); }
};

class DriverAxisInputAdapter final : public DriverInputSource {
public:
    float vehicleAxis_Horizontal = 0.0f, vehicleAxis_Vertical = 0.0f;
};

class DriverGearInputAdapter final : public DriverInputSource {
public:
    int vehicleGear_Value = 0;
};

/// For a vehicle that names its gear in text, and tells nothing else.
class DriverAxisGearInputAdapter final : public DriverInputSource {
public:
    std::string gearText;

    /// "R" is -1, a number is itself, and anything else is 0.
    int Gear() const;
};

/// Stands for the vehicle above a driver who follows the named axes.
class DriverGenericController final : public DriverInputSource {
public:
    int currentGear = 0;
};

}  // namespace Tarmavion
