#pragma once

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/shape_mesh.h"

namespace support {

/// A `T` on a new object whose box is `width` by `height`, as a drawn shape on a screen.
template <class T>
T& OnBoxOfSize(float width, float height) {
    engine::Object& object = engine::Object::Create("Shape");
    engine::ui::Box::Of(object).SetSize({width, height});
    return object.Add<T>();
}

/// What a shape covers: the rectangle around its vertices, or around its visible ones alone.
inline engine::Rect Extent(const engine::ui::ShapeMesh& mesh, bool opaqueOnly = false) {
    engine::Vec2 low(1e9f), high(-1e9f);
    for (const auto& vertex : mesh.vertices) {
        if (opaqueOnly && vertex.color.a == 0.0f) continue;
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    return engine::Rect::FromMinMax(low, high);
}

}  // namespace support
