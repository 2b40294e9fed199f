/*
 * Builds lots for five land uses from fixed seeds and checks that obstacles do not reach beyond
 * the visible walls. The drawn parts of each model are flattened into triangles, and each obstacle
 * is then compared, at one height after another, with the extent of the triangles found there. The
 * check runs one way: drawn parts may reach past an obstacle.
 */
#include <gtest/gtest.h>

#include "procedural/city/buildings.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;

/// The drawn faces of a model, as triangles.
std::vector<std::array<Vec3, 3>> SeenTriangles(const Model& model) {
    std::vector<std::array<Vec3, 3>> triangles;
    for (const MeshBuilder* part : {&model.facades, &model.body, &model.detail, &model.solid}) {
        if (part->Empty()) continue;
        const MeshPtr mesh = part->Build();
        const std::vector<Vertex>& vertices = mesh->Vertices();
        const std::vector<uint32_t>& indices = mesh->Indices();
        // Adding to `i` avoids subtracting from an unsigned size, which would wrap round for an
        // empty list.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.push_back({vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                 vertices[indices[i + 2]].position});
        }
    }
    return triangles;
}

/// How far across the drawn faces reach at one height: of every face that spans it, its corners.
Rect SeenAt(const std::vector<std::array<Vec3, 3>>& triangles, float height) {
    // The limits start inside out, so the first corner sets both. If no face spans the height they
    // stay that way, and the obstacle fails the check.
    Vec2 low(Infinity), high(-Infinity);
    for (const auto& corners : triangles) {
        // Given a braced list, `std::minmax` returns values and not references, so nothing dangles
        // here.
        const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
        // A face that spans the height counts in full: a gable from x 0 to 10 with its peak 8 m up
        // still counts as 0 to 10 at 7 m.
        if (bottom > height || top < height) continue;
        for (const Vec3& corner : corners) {
            // The ground's z becomes the rectangle's second axis, so `height` in the message below
            // is a depth.
            low = glm::min(low, Vec2(corner.x, corner.z));
            high = glm::max(high, Vec2(corner.x, corner.z));
        }
    }
    return Rect::FromMinMax(low, high);
}

TEST(Buildings, EveryBuildingStopsThingsOnlyWhereItIsSeen) {
    Plan plan;
    plan.districts = {{"downtown", LandUse::Downtown, Rect{-300, -300, 600, 600}}};
    plan.shopNames = {"SHOP"};
    plan.firmNames = {"FIRM"};
    struct Case {
        LandUse use;
        Vec2 size;
    };
    // Each district's lots, at their widest; towers stand tallest in the middle of downtown.
    for (const Case& c : {Case{LandUse::OldTown, {16, 13}}, Case{LandUse::Downtown, {45, 31}},
                          Case{LandUse::Apartments, {35, 15}}, Case{LandUse::Suburb, {27, 24}},
                          Case{LandUse::Industry, {52, 27}}}) {
        // Fixed seeds make a failure repeatable from the use and seed in its message.
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            Model model;
            Random random(seed);
            BuildOnLot(model, {Plot{{0, 0}, c.size, 0.0f}}, c.use, plan, random);
            const auto triangles = SeenTriangles(model);
            for (const Model::Obstacle& obstacle : model.obstacles) {
                // Takes the upright rectangle around the plot's corners, since a plot may be
                // turned.
                const Rect stops = BoundsOf(obstacle.plot.Corners());
                // Samples lie mid-metre: an obstacle from 0 to 3 m is tested at 0.5, 1.5 and 2.5,
                // which keeps clear of its edges. One no taller than half a metre gets no sample.
                for (float y = obstacle.bottom + 0.5f; y < obstacle.top; y += 1.0f) {
                    const Rect seen = SeenAt(triangles, y);
                    // Cornices and sills stand out a little; half a metre is past any of them.
                    const bool within =
                        glm::all(glm::greaterThanEqual(stops.Min(), seen.Min() - 0.5f)) &&
                        glm::all(glm::lessThanEqual(stops.Max(), seen.Max() + 0.5f));
                    ASSERT_TRUE(within)
                        << "use " << static_cast<int>(c.use) << ", seed " << seed << ": at " << y
                        << " m it stops " << stops.width << " by " << stops.height << " m, where "
                        << seen.width << " by " << seen.height << " m is seen";
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tarmavion::Content::City
