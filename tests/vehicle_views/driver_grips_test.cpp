/*
 * Checks, heading by heading, which pair of grips the driver's hands take on the steering wheel,
 * and that beyond 730 degrees either way there is none.
 */
#include <gtest/gtest.h>

#include "vehicle_views/driver/driver_pose_controller.h"

namespace Tarmavion {
namespace {

using Driver = DriverPoseController;

TEST(DriverGrips, TheFirstRowThatHoldsTheHeadingWinsAndBeyondTwoTurnsNoneDoes) {
    struct Case {
        float heading;  ///< degrees
        Driver::Grip left, right;
    };
    // The sign matters: 270 gives E and NW, -270 gives E and W. A limit belongs to the row nearer
    // the centre: 90 still gives W and E, while 90.5 gives N and SW.
    const Case cases[] = {
        {0, Driver::W, Driver::E},      {90, Driver::W, Driver::E},
        {90.5f, Driver::N, Driver::SW}, {180, Driver::N, Driver::SW},
        {270, Driver::E, Driver::NW},   {300, Driver::S, Driver::N},
        {360, Driver::W, Driver::E},    {450, Driver::W, Driver::E},
        {540, Driver::N, Driver::SW},   {630, Driver::E, Driver::NW},
        {730, Driver::S, Driver::N},    {-45, Driver::W, Driver::E},
        {-90, Driver::W, Driver::E},    {-90.5f, Driver::S, Driver::N},
        {-180, Driver::S, Driver::N},   {-270, Driver::E, Driver::W},
        {-300, Driver::N, Driver::S},   {-360, Driver::W, Driver::E},
        {-450, Driver::W, Driver::E},   {-540, Driver::S, Driver::N},
        {-630, Driver::E, Driver::W},   {-730, Driver::N, Driver::S},
    };
    for (const Case& row : cases) {
        const auto grips = Driver::GripsFor(row.heading);
        // ASSERT leaves the test here, because the next lines dereference the result and an empty
        // one must not be dereferenced.
        ASSERT_TRUE(grips) << row.heading;
        EXPECT_EQ(grips->first, row.left) << row.heading;
        EXPECT_EQ(grips->second, row.right) << row.heading;
    }
    for (const float beyond : {730.5f, 900.0f, -730.5f, -1000.0f}) {
        EXPECT_FALSE(Driver::GripsFor(beyond)) << beyond;
    }
}

}  // namespace
}  // namespace Tarmavion
