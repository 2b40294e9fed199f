/*
 * Keeps enabled lights, and only those, listed by plain pointer in the current scene.
 */
#include "engine/render/light.h"

#include "engine/render/render_scene.h"

namespace engine {

void Light::OnEnable() {
    RenderScene::Current().lights.push_back(this);
}

void Light::OnDisable() {
    std::erase(RenderScene::Current().lights, this);
}

}  // namespace engine
