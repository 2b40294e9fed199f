#pragma once

#include <string>

#include "career/rules/career_progress.h"
#include "engine/core/math.h"

namespace Tarmavion::Career {

class CareerLocation;

/// The parking job as the director runs it: the bay at a place, its test while the park step
/// runs, and its pay. The job itself is plugged in at start-up.
class CareerParkingPort {
public:
    virtual ~CareerParkingPort() = default;

    /// Builds a bay at the place's checkpoint; false when none fits there.
    virtual bool Create(CareerLocation& location, CareerProgress& saved) = 0;
    /// True once the car has been held still in the bay long enough.
    virtual bool Tick(float seconds, bool driving, engine::Vec3 observer) = 0;
    virtual void BindVehicle() = 0;
    virtual void ResetHold() = 0;
    virtual void Clear() = 0;
    virtual void RefreshMarker(bool active) = 0;
    virtual bool Ready() const = 0;
    virtual engine::Vec3 Position() const = 0;
    virtual bool NearBay() const = 0;
    virtual int Reward() const = 0;
    virtual std::string Description() const = 0;
};

}  // namespace Tarmavion::Career
