#pragma once

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class MeshBuilder;
}

namespace Tarmavion::Content {

/// A part of a body, upright about x = 0, as rounded cross-sections from its bottom to its top.
/// Bearings around it are degrees from the front.
struct BodyForm {
    struct Section {
        float y, halfWidth, front, back;  ///< metres; `front` and `back` are z
    };
    /// The height of a garment's edge at a bearing, which is given as 0..180 for both sides.
    using Edge = std::function<float(float bearing)>;

    std::vector<Section> sections;
    int sides = 10;
    float roundness = 1.0f;  ///< 1 is an ellipse; less is squarer

    Section At(float y) const;
    /// A point `lift` metres above the surface.
    engine::Vec3 Surface(float y, float bearing, float lift = 0.0f) const;

    /// The solid between two heights.
    void Band(engine::MeshBuilder& mesh, engine::Color color, float bottom, float top,
              float lift = 0.0f) const;
    /// A layer that lies on the form from one bearing round to another, tucked in at its edges.
    void Cover(engine::MeshBuilder& mesh, engine::Color color, const Edge& bottom, const Edge& top,
               float lift, float from = 0.0f, float to = 360.0f) const;
};

BodyForm::Edge Level(float y);

}  // namespace Tarmavion::Content
