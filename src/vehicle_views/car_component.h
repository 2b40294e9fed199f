#pragma once

#include "engine/scene/object.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// A component that shows or sounds the state of the car it is fitted to.
class CarComponent : public engine::Component {
public:
    engine::Ref<Traxvel_CarControllerV3> car;  ///< when unset, the one on or above its object

protected:
    /// Whether there is a car, after looking for one if none is set.
    bool FindCar();
    /// Like `FindCar`, but the lack of one is an error.
    bool RequireCar();
    /// True once for each start and each stop of the engine; `engineRunning` then tells which.
    bool EngineSwitched();

    bool engineRunning = false;  ///< as `EngineSwitched` last saw it
};

}  // namespace Tarmavion
