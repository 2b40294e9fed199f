#pragma once

#include <functional>
#include <memory>

#include "engine/scene/per_run.h"

namespace Tarmavion::Career {

class CareerDirector;
class CareerParkingPort;

/// What the career needs of modes that are built beside it. Start-up plugs them in.
struct CareerHooks {
    static CareerHooks& Current() { return engine::PerRun<CareerHooks>(); }

    /// Free roam runs a challenge or a drop, during which the career keeps its boards shut.
    std::function<bool()> freeRoamBusy = [] { return false; };
    /// Makes the director's parking job; without one no parking bay can be built.
    std::function<std::unique_ptr<CareerParkingPort>(CareerDirector&)> makeParkingJob =
        [](CareerDirector&) { return std::unique_ptr<CareerParkingPort>(); };
};

}  // namespace Tarmavion::Career
