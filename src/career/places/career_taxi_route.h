#pragma once

#include <span>
#include <string>

#include "career/places/career_location.h"

namespace Tarmavion::Career {

/// A planned taxi trip: where the passenger waits, where they go, and the fare.
struct CareerTaxiRoute {
    std::string PickupId;
    std::string DropoffId;
    int Fare = 0;

    bool IsValid() const { return Fare > 0; }

    /// A pickup 80 to 950 m from `from` and a drop-off 250 to 1400 m beyond it, other than the
    /// last drop-off; failing that, any pickup 80 m away and any drop-off 250 m from it. The
    /// same trip number always gives the same trip.
    static CareerTaxiRoute Plan(std::span<const engine::Ref<CareerLocation>> points,
                                engine::Vec3 from, int tripNumber,
                                const std::string& previousDropoff);
};

/// Distance along the ground, height left out.
float HorizontalDistanceSquared(engine::Vec3 a, engine::Vec3 b);

}  // namespace Tarmavion::Career
