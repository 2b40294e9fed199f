/*
 * Keeps the run's list of renderers, with each one's index stored in it for quick removal, and
 * picks the sun.
 */
#include "engine/render/render_scene.h"

#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/per_run.h"

namespace engine {

RenderScene& RenderScene::Current() {
    return PerRun<RenderScene>();
}

void RenderScene::Add(Renderer& renderer) {
    renderer.sceneIndex = renderers.size();
    renderers.push_back(&renderer);
}

void RenderScene::Remove(Renderer& renderer) {
    const size_t index = renderer.sceneIndex;
    // A renderer that is not in the list is ignored; its index may belong to another.
    if (index >= renderers.size() || renderers[index] != &renderer) return;
    // The last one fills the gap, so order is not kept: removing A from A, B, C leaves C, B.
    renderers[index] = renderers.back();
    renderers[index]->sceneIndex = index;
    renderers.pop_back();
}

const Light* RenderScene::Sun() const {
    const Light* sun = nullptr;
    for (const Light* light : lights) {
        // Starting from zero leaves out lights without intensity, and a tie keeps the earlier
        // light.
        const bool brighter = light->intensity > (sun ? sun->intensity : 0.0f);
        if (light->kind == LightKind::Directional && brighter) sun = light;
    }
    return sun;
}

}  // namespace engine
