#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/change_stamp.h"
#include "engine/scene/component.h"

namespace engine {

/// Boxes that hide what stands behind them from the main camera, such as the insides of the
/// buildings of a town, so that it need not draw that. Each must lie wholly within surfaces that
/// are drawn, are opaque and face outward all round it.
class Occluders final : public Component {
public:
    /// Each places the cube from -1 to 1 in world space: its columns are the box's half sides
    /// and its middle. The object's pose plays no part.
    void SetBoxes(std::vector<Mat4> newBoxes);
    const std::vector<Mat4>& Boxes() const { return boxes; }
    /// Around each box, in world space.
    const std::vector<Bounds>& BoxBounds() const { return boxBounds; }
    /// Around all boxes.
    const Bounds& AllBounds() const { return bounds; }
    /// Moves whenever the boxes are set.
    std::uint64_t LastChange() const { return stamp.Read(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Mat4> boxes;
    std::vector<Bounds> boxBounds;
    Bounds bounds;
    ChangeStamp stamp;
};

}  // namespace engine
