/*
 * Keeps world-space bounds in step with a set of boxes, and lists the component in the current
 * render scene while it is enabled.
 */
#include "engine/render/occluders.h"

#include "engine/render/render_scene.h"

namespace engine {

void Occluders::SetBoxes(std::vector<Mat4> newBoxes) {
    boxes = std::move(newBoxes);
    stamp.Touch();
    boxBounds.clear();
    for (const Mat4& box : boxes) {
        boxBounds.push_back(Bounds{Vec3(0.0f), Vec3(1.0f)}.Transformed(box));
    }
    // Starting from a real box keeps the default Bounds out of the union.
    bounds = boxBounds.empty() ? Bounds() : boxBounds.front();
    for (const Bounds& box : boxBounds) bounds.Encapsulate(box);
}

void Occluders::OnEnable() {
    RenderScene::Current().occluders.push_back(this);
}

void Occluders::OnDisable() {
    std::erase(RenderScene::Current().occluders, this);
}

}  // namespace engine
