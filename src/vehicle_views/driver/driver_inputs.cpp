/*
 * Supplies steering, throttle and gear values to a seated driver, from touch controls, the
 * keyboard, the car or a gear text.
 */
#include "vehicle_views/driver/driver_inputs.h"

#include <charconv>

#include "engine/input/input.h"
#include "engine/scene/per_run.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

struct TouchAxes : std::map<std::string, float> {};

float Either(Key first, Key second) {
    return Input::Held(first) || Input::Held(second) ? 1.0f : 0.0f;
}

}  // namespace

void DriverAxes::SetTouch(const std::string& name, float value) {
    PerRun<TouchAxes>()[name] = Clamp(value, -1.0f, 1.0f);
}

float DriverAxes::Touch(const std::string& name) {
    // A name that was never written is added with the value 0.
    return PerRun<TouchAxes>()[name];
}

float DriverAxes::Device(const std::string& name) {
    if (name == "Horizontal") return Either(Key::D, Key::Right) - Either(Key::A, Key::Left);
    if (name == "Vertical") return Either(Key::W, Key::Up) - Either(Key::S, Key::Down);
    return 0.0f;
}

float DriverVehicleInputAdapter::Horizontal() const {
    return car ? Clamp(car->steerSignal, -1.0f, 1.0f) : 0.0f;
}

float DriverVehicleInputAdapter::Vertical() const {
    if (!car) return 0.0f;
    // Any braking outweighs the throttle: brake 0.1 with throttle 0.8 still gives -1.
    return car->brakeSignal > 0.0f ? -1.0f : Clamp01(car->throttleSignal);
}

int DriverVehicleInputAdapter::Gear() const {
    if (!car) return 0;
    // The car counts forward gears from 0, so its currentGear 2 is shown as 3.
    return car->direction == -1 ? -1 : car->currentGear + 1;
}

int DriverAxisGearInputAdapter::Gear() const {
    if (gearText == "R" || gearText == "r") return -1;
    int gear = 0;
    const char* end = gearText.data() + gearText.size();
    // The whole text must be a number: "3" gives 3, but "3rd" stops early and gives 0. Empty text,
    // or a number too large for an int, leaves gear at its initial 0.
    return std::from_chars(gearText.data(), end, gear).ptr == end ? gear : 0;
}

}  // namespace Tarmavion
