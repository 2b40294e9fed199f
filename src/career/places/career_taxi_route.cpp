/*
 * Plans a trip by drawing two starting indices from the trip number and scanning the places from
 * there, pickups in the outer loop and drop-offs in the inner, until a pair fits the distance
 * limits; the fare follows from the straight distance along the ground.
 */
#include "career/places/career_taxi_route.h"

#include <cmath>

#include "career/record/career_rewards.h"
#include "career/rules/seeded_draw.h"

namespace Tarmavion::Career {

using namespace engine;

float HorizontalDistanceSquared(Vec3 a, Vec3 b) {
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

CareerTaxiRoute CareerTaxiRoute::Plan(std::span<const Ref<CareerLocation>> points, Vec3 from,
                                      int tripNumber, const std::string& previousDropoff) {
    const int count = static_cast<int>(points.size());
    if (count < 2) return {};
    SeededDraw draw(SeededDraw::Seed(tripNumber, 31, 8713));
    const int a = draw.Next(count);
    const int b = draw.Next(count);

    // The first pass applies every limit; the second drops the upper distances and the ban on the
    // last drop-off but keeps the lower distances.
    for (const bool strict : {true, false}) {
        for (int j = 0; j < count; ++j) {
            // The index wraps round, so with 5 places and a draw of 3 the order is 3, 4, 0, 1, 2.
            const CareerLocation* pickup = points[(a + j) % count].Get();
            if (!pickup || !pickup->Checkpoint()) continue;
            const Vec3 start = pickup->Checkpoint()->Position();
            const float fromBoard = HorizontalDistanceSquared(start, from);
            // Squares are compared, so 6400 stands for 80 m.
            if (fromBoard < 6400.0f || (strict && fromBoard > 950.0f * 950.0f)) continue;
            for (int k = 0; k < count; ++k) {
                const CareerLocation* dropoff = points[(b + k) % count].Get();
                if (!dropoff || !dropoff->Checkpoint() || dropoff->id == pickup->id) continue;
                if (strict && dropoff->id == previousDropoff) continue;
                const float trip =
                    HorizontalDistanceSquared(dropoff->Checkpoint()->Position(), start);
                if (trip < 250.0f * 250.0f || (strict && trip > 1400.0f * 1400.0f)) continue;
                return {pickup->id, dropoff->id, CareerRewards::TaxiCoins(std::sqrt(trip))};
            }
        }
    }
    return {};
}

}  // namespace Tarmavion::Career
