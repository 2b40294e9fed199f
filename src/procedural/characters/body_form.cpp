/*
 * Turns a stack of cross-sections into points on a rounded body, and lofts those points into
 * solids and garments. Surface asks At for the section at a height, and both Band and Cover place
 * their points through Surface, so clothes follow the body they lie on. The sections must run from
 * bottom to top, and there must be at least two.
 */
#include "procedural/characters/body_form.h"

#include "engine/render/mesh_builder.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

constexpr float Crease = 60.0f;  // degrees

/// The two heights, and those of the sections between them.
std::vector<float> Heights(const BodyForm& form, float bottom, float top) {
    std::vector<float> heights{bottom};
    for (const BodyForm::Section& section : form.sections) {
        // Sections at the two ends themselves are skipped, as they would give a second ring at the
        // same height.
        if (section.y > bottom && section.y < top) heights.push_back(section.y);
    }
    heights.push_back(top);
    return heights;
}

}  // namespace

BodyForm::Section BodyForm::At(float y) const {
    // Leaving the first and last sections out of the search keeps both neighbours inside the list,
    // even for a height beyond its ends.
    const auto above =
        std::ranges::lower_bound(sections.begin() + 1, sections.end() - 1, y, {}, &Section::y);
    const Section &a = *(above - 1), &b = *above;
    const float t = InverseLerp(a.y, b.y, y);
    return {y, Lerp(a.halfWidth, b.halfWidth, t), Lerp(a.front, b.front, t),
            Lerp(a.back, b.back, t)};
}

Vec3 BodyForm::Surface(float y, float bearing, float lift) const {
    const Section section = At(y);
    const auto rounded = [&](float v) {
        // Raising to a power below 1 pushes points toward the corners: at 45 degrees and a
        // roundness of 0.5, 0.71 becomes 0.84. The sign is put back afterwards.
        return std::copysign(std::pow(std::abs(v), roundness), v);
    };
    const float across = rounded(-std::sin(bearing * DegToRad));
    const float ahead = rounded(std::cos(bearing * DegToRad));

    // Where the form narrows, as on a shoulder or the crown, its surface faces upward.
    const float narrowing = (At(y - 0.01f).halfWidth - At(y + 0.01f).halfWidth) / 0.02f;
    // On a slope of 1 a lift of 10 mm goes about 7 mm outward and 7 mm up. Where the form widens
    // upward the lift is purely outward.
    const Vec2 lifted = Normalized(Vec2(1.0f, std::max(narrowing, 0.0f))) * lift;
    const float halfDepth = (section.front - section.back) / 2.0f;
    return {across * (section.halfWidth + lifted.x), y + lifted.y,
            section.back + halfDepth + ahead * (halfDepth + lifted.x)};
}

void BodyForm::Band(MeshBuilder& mesh, Color color, float bottom, float top, float lift) const {
    std::vector<std::vector<Vec3>> rings;
    for (const float y :
         Heights(*this, std::max(bottom, sections.front().y), std::min(top, sections.back().y))) {
        std::vector<Vec3>& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) ring.push_back(Surface(y, 360.0f * i / sides, lift));
    }
    mesh.Paint(color).Loft(rings, {.capStart = true, .capEnd = true, .creaseAngle = Crease});
}

void BodyForm::Cover(MeshBuilder& mesh, Color color, const Edge& bottom, const Edge& top,
                     float lift, float from, float to) const {
    const bool closed = to - from >= 360.0f;
    // Rounded up, so facets are no wider than the form's own: a quarter turn with 10 sides takes 3
    // steps. `to` must lie beyond `from`, as the steps are divided by.
    const int steps = CeilToInt(sides * (to - from) / 360.0f);
    const auto bearingAt = [&](int step) {
        return Lerp(from, to, static_cast<float>(step) / steps);
    };
    const auto edgeAt = [&](const Edge& edge, int step) {
        return edge(std::abs(DeltaAngle(0.0f, bearingAt(step))));
    };
    float lowest = Infinity, highest = -Infinity;
    for (int step = 0; step <= steps; ++step) {
        lowest = std::min(lowest, edgeAt(bottom, step));
        highest = std::max(highest, edgeAt(top, step));
    }

    std::vector<std::vector<Vec3>> rows;
    const auto addRow = [&](float height, float rowLift) {
        std::vector<Vec3>& row = rows.emplace_back();
        const auto add = [&](int step, float pointLift) {
            // Rows past the edge collapse onto it. If the top edge is 1.0 in front and 1.4 behind,
            // the row at 1.2 drops to 1.0 in front and stays at 1.2 behind.
            const float y = Clamp(height, edgeAt(bottom, step), edgeAt(top, step));
            row.push_back(Surface(y, bearingAt(step), pointLift));
        };
        // An open layer gets an extra point at either side, 2 mm under the surface, which closes
        // the gap between cloth and body. The first and last rows do the same below and above.
        if (!closed) add(0, -0.002f);
        for (int step = 0; step < steps + !closed; ++step) add(step, rowLift);
        if (!closed) add(steps, -0.002f);
    };
    addRow(lowest, -0.002f);
    for (const float y : Heights(*this, lowest, highest)) addRow(y, lift);
    addRow(highest, -0.002f);
    mesh.Paint(color).Loft(rows, {.closed = closed, .creaseAngle = Crease});
}

BodyForm::Edge Level(float y) {
    return [y](float) { return y; };
}

}  // namespace Tarmavion::Content
