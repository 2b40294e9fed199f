/*
 * Turns closed outlines into bytes that tell how far each texel's centre lies from the edge. One
 * pass finds the distance without a sign, a second one sweeps each row and counts windings to
 * learn which texels are inside, and the two are then encoded together.
 */
#include "engine/ui/graphics/distance_field.h"

namespace engine::ui {
namespace {

/// Each segment lowers only the texels within `spread` of it; no other can tell.
std::vector<float> NearestDistances(const std::vector<Segment>& outline, int width, int height,
                                    float spread) {
    // Starting at `spread` caps the distance, which loses nothing, as the encoding is flat from
    // there on.
    std::vector<float> distances(static_cast<size_t>(width) * height, spread);
    for (const Segment& segment : outline) {
        const Vec2 low = glm::min(segment.from, segment.to) - spread;
        const Vec2 high = glm::max(segment.from, segment.to) + spread;
        const int right = std::min(width, CeilToInt(high.x));
        const int top = std::min(height, CeilToInt(high.y));
        for (int y = std::max(0, FloorToInt(low.y)); y < top; ++y) {
            for (int x = std::max(0, FloorToInt(low.x)); x < right; ++x) {
                float& distance = distances[y * width + x];
                distance = std::min(distance, segment.DistanceTo({x + 0.5f, y + 0.5f}));
            }
        }
    }
    return distances;
}

}  // namespace

float Segment::DistanceTo(Vec2 point) const {
    const Vec2 along = to - from;
    const float lengthSquared = LengthSquared(along);
    // A segment of no length is treated as a point, which avoids dividing by zero.
    const float t = lengthSquared > 0.0f ? Clamp01(Dot(point - from, along) / lengthSquared) : 0.0f;
    return Distance(point, from + along * t);
}

std::uint8_t EncodeDistance(float signedDistance, float spread) {
    // With a spread of 8, a texel 4 outside gives 0.25 and the byte 64; one 4 inside gives 0.75
    // and 191.
    return static_cast<std::uint8_t>(Clamp01(0.5f - 0.5f * signedDistance / spread) * 255 + 0.5f);
}

std::vector<std::uint8_t> DistanceField(const std::vector<Segment>& outline, int width, int height,
                                        float spread) {
    const std::vector<float> distances = NearestDistances(outline, width, height, spread);
    std::vector<std::uint8_t> field(distances.size());
    // The extra slot takes crossings beyond the last texel, which no texel of the row counts.
    std::vector<int> windingSteps(width + 1);
    for (int y = 0; y < height; ++y) {
        std::ranges::fill(windingSteps, 0);
        for (const Segment& segment : outline) {
            if (!segment.Spans(y + 0.5f)) continue;
            // The first texel whose centre is not left of the crossing: 3.2 gives texel 3, 3.7
            // gives 4. A crossing left of the field is moved to 0, so that it still counts for the
            // whole row.
            const int firstToTheRight = Clamp(CeilToInt(segment.XAt(y + 0.5f) - 0.5f), 0, width);
            windingSteps[firstToTheRight] += segment.to.y > segment.from.y ? 1 : -1;
        }
        int winding = 0;
        for (int x = 0; x < width; ++x) {
            winding += windingSteps[x];
            const float distance = distances[y * width + x];
            // Any winding but zero is inside, so overlapping outlines of one direction stay solid,
            // and a hole has to run the other way.
            field[y * width + x] = EncodeDistance(winding != 0 ? -distance : distance, spread);
        }
    }
    return field;
}

}  // namespace engine::ui
