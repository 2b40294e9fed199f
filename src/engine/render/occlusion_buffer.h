#pragma once

#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

namespace engine {

class Frustum;
class Occluders;

/// A small picture of how near the nearest big solid lies in each direction of a view, drawn on
/// the processor from boxes, which tells of a thing behind it that no part of it can be seen.
///
/// It errs only toward seeing: a cell takes an occluder only where the box covers the whole cell,
/// at the farthest depth the box has there, and a thing counts as hidden only if every cell that
/// its box could touch holds an occluder nearer than the box's nearest corner.
class OcclusionBuffer {
public:
    static constexpr int Width = 256;  ///< cells across; the height follows the view's aspect

    /// Empties the picture for a perspective view. Solids nearer than `nearClip` metres are cut
    /// away by the view itself and so hide nothing there.
    void Begin(const Mat4& worldToClip, Vec3 eye, float aspect, float nearClip);
    /// A box, wholly inside solid surfaces that face outward: the unit cube from -1 to 1 placed by
    /// `box`, whose columns are its half sides and its middle. A box that takes in the eye hides
    /// nothing.
    void AddOccluder(const Mat4& box);
    /// Those of the sets' boxes that the view takes in, of the sets on the layers it draws.
    void AddOccluders(std::span<Occluders* const> sets, const Frustum& view, LayerMask layers);
    /// Begin, then AddOccluders; when the view and the sets are those of the last call, the
    /// picture drawn then is kept, since drawing it anew gives the same. True if it was kept.
    bool Draw(const Mat4& worldToClip, Vec3 eye, float aspect, float nearClip,
              std::span<Occluders* const> sets, const Frustum& view, LayerMask layers);
    /// Whether no point of the box can be seen past the occluders.
    bool Hides(const Bounds& bounds) const;

    int Height() const { return height; }
    /// How near the nearest occluder of a cell is, as one over its depth in metres; 0 for none.
    float Nearness(int x, int y) const { return cells[y * Width + x]; }

private:
    struct Edge {
        float a, b, c;  ///< a x + b y + c is positive inside
    };
    struct Plane {
        float a, b, c;  ///< one over the depth, as a x + b y + c over the picture
    };

    struct Candidate {
        float distance;
        const Mat4* box;
        const Bounds* bounds;
    };
    struct Area {
        int left, right, bottom, top;  ///< cells, both ends included
    };
    /// What a picture was drawn from.
    struct Source {
        const Occluders* set;
        std::uint64_t change;
        int layer;
        bool operator==(const Source&) const = default;
    };

    Vec2 ToCell(Vec4 clip) const;
    void Fill(const Area& area, std::span<const Edge> inside, std::span<const Edge> cut,
              std::span<const Plane> planes);

    Mat4 worldToClip{1.0f};
    Vec3 eye{0.0f};
    float clipDepth = 0.3f;
    int height = 0;
    std::vector<float> cells;
    std::vector<Candidate> nearFirst;
    struct {
        Mat4 worldToClip{0.0f};
        Vec3 eye{0.0f};
        float aspect = 0.0f, nearClip = 0.0f;
        LayerMask layers = 0;
        std::vector<Source> sources;
        bool kept = false;  ///< false once the picture is drawn on outside `Draw`
    } drawn;
    std::vector<Source> sources;
};

}  // namespace engine
