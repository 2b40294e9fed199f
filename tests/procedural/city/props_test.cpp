/*
 * Probes points against the solid boxes of the two parasol props, to hold the cloth opaque and the
 * space below it open.
 */
#include <gtest/gtest.h>

#include "procedural/city/kit/props.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

bool Blocked(const PropShape& shape, Vec3 point) {
    for (const Bounds& solid : shape.solid) {
        if (glm::all(glm::greaterThanEqual(point, solid.Min())) &&
            glm::all(glm::lessThanEqual(point, solid.Max()))) {
            return true;
        }
    }
    return false;
}

TEST(Props, AParasolsClothStopsViewsWhileWalkersPassBeneathIt) {
    for (const Prop parasol : {Prop::RedParasol, Prop::TealParasol}) {
        const PropShape& shape = ShapeOf(parasol);
        EXPECT_TRUE(Blocked(shape, {0.0f, 2.4f, 0.0f}));
        EXPECT_TRUE(Blocked(shape, {0.8f, 2.2f, -0.8f}));
        // Neither point may lie in a box; the second, 1.2 out from the middle at height 1.9,
        // limits how low the cloth's rim hangs.
        EXPECT_FALSE(Blocked(shape, {0.0f, 1.6f, 0.6f}));
        EXPECT_FALSE(Blocked(shape, {1.2f, 1.9f, 0.0f}));
    }
}

}  // namespace
}  // namespace Tarmavion::Content::City
