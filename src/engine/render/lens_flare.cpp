/*
 * Supplies two ready-made flares, each built on first use and then shared, and keeps the current
 * scene's list of flares in step with which components are enabled.
 */
#include "engine/render/lens_flare.h"

#include "engine/render/render_scene.h"

namespace engine {

const std::shared_ptr<const Flare>& Flare::Lamp() {
    static const auto flare = std::make_shared<const Flare>(Flare{{
        {0.0f, {0.18f, 0.18f}, Colors::White.WithAlpha(0.7f)},
        {0.0f, {0.45f, 0.02f}, Colors::White.WithAlpha(0.5f)},
    }});
    return flare;
}

const std::shared_ptr<const Flare>& Flare::Sun() {
    static const auto flare = std::make_shared<const Flare>(Flare{{
        {0.0f, Vec2(0.6f), {1.0f, 0.95f, 0.85f, 0.3f}},
        {0.6f, Vec2(0.08f), {1.0f, 0.8f, 0.5f, 0.2f}},
        {1.3f, Vec2(0.14f), {0.5f, 1.0f, 0.7f, 0.14f}},
        {1.7f, Vec2(0.26f), {0.6f, 0.7f, 1.0f, 0.14f}},
    }});
    return flare;
}

void LensFlare::OnEnable() {
    RenderScene::Current().flares.push_back(this);
}

void LensFlare::OnDisable() {
    // The list holds plain pointers, so the entry must go before the component does.
    std::erase(RenderScene::Current().flares, this);
}

}  // namespace engine
