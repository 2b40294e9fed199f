#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Tarmavion::Content {

/// A point of a parking course in metres east (x) and north (z) of the middle of the city place it
/// is built on, and a heading in degrees clockwise from north.
struct CourseSpot {
    float x = 0.0f;
    float z = 0.0f;
    float heading = 0.0f;
};

/// What stands still on a course to be driven round.
enum class CoursePiece {
    Barrier,    ///< a concrete block of any size
    Container,  ///< a shipping container, 12.2 m long
    ParkedCar,  ///< one of the city's parked cars
    Bus,
    Pillar,   ///< of a car park's deck, 3 m high
    Planter,  ///< a stone trough of flowers
    Shelter,  ///< a bus shelter
};

struct CourseProp {
    CoursePiece piece = CoursePiece::Barrier;
    CourseSpot at;                        ///< its middle on the ground, facing its length
    engine::Vec3 size{0.6f, 1.1f, 2.0f};  ///< of a barrier: across, high, along
    int variant = 0;                      ///< picks a car's model or a container's colour
};

/// A boom that swings up, or a door that slides aside along its own length.
struct CourseGate {
    CourseSpot hinge;  ///< where it turns or from where it reaches, facing along it
    bool swing = true;
    float length = 7.0f;
    float phase = 0.0f;  ///< seconds into its cycle at the game's start
};

/// A pedestrian or a car that goes round a route of points while the level runs.
struct CourseMover {
    bool car = false;
    std::vector<engine::Vec2> points;  ///< x east and z north of the place's middle
    std::vector<float> pauses;         ///< at each point, or empty
    float speed = 1.4f;
    bool loop = true;
    float delay = 0.0f;
    int look = 0;
};

/// One parking level as it stands in the city.
struct ParkingCoursePlan {
    const char* place;  ///< of the city plan
    CourseSpot spawn;
    CourseSpot bay;
    bool arrow = false;  ///< the car must point along the bay's arrow
    std::vector<engine::Vec2> cones;
    std::vector<CourseProp> props;
    std::vector<CourseGate> gates;
    std::vector<CourseMover> movers;
};

/// The twenty levels in the order they are played, each harder than the one before.
const std::vector<ParkingCoursePlan>& ParkingCoursePlans();

}  // namespace Tarmavion::Content
