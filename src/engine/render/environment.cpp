/*
 * Keeps the enabled environments in a list on the current render scene, whose last entry supplies
 * the settings, with clear-day defaults when it is empty. Separately, it bakes reflection maps by
 * turning each texel into a direction, asking a callback for the light from there and storing that
 * compressed.
 */
#include "engine/render/environment.h"

#include "engine/render/render_scene.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int ReflectionMapSize = 256;
constexpr float BrightestReflection = 8.0f;

/// Undoes the mapping of Surroundings in assets/shaders/include/lighting.glsl.
Vec3 DirectionAt(Vec2 uv) {
    const Vec2 point = ClampLength(uv * 2.0f - 1.0f, 1.0f);
    const float squared = std::min(LengthSquared(point), 1.0f);
    // The result has unit length: the centre of the map looks straight up, a squared radius of 0.5
    // gives the horizon, and the rim looks straight down.
    const Vec2 level = point * 2.0f * std::sqrt(1.0f - squared);
    return {level.x, 1.0f - 2.0f * squared, level.y};
}

/// 1 within `halfWidth` of the middle, with a soft edge.
float Band(float fromMiddle, float halfWidth) {
    return Clamp01((halfWidth - std::abs(fromMiddle)) * 12.0f);
}

Vec3 StudioLight(Vec3 direction) {
    const float walls = 0.3f * Band(direction.y - 0.16f, 0.2f) *
                        (0.25f + Band(std::cos(3.0f * std::atan2(direction.x, direction.z)), 0.6f));
    float strips = 0.0f;
    if (direction.y > 0.2f) {
        // Scales the direction to meet a ceiling one unit up; the check above keeps the divisor
        // well away from zero.
        const Vec3 ceiling = direction / direction.y;
        strips = Band(std::abs(ceiling.x) - 0.6f, 0.16f) + Band(std::abs(ceiling.x) - 1.8f, 0.25f);
        strips *= 4.5f * Band(ceiling.z, 2.2f);
    }
    return Vec3(0.92f, 0.96f, 1.0f) * ((direction.y > 0.0f ? 0.2f : 0.07f) + 2.0f * walls + strips);
}

}  // namespace

TexturePtr MakeReflectionMap(const std::function<Vec3(Vec3)>& lightFrom) {
    TexturePtr map = Texture::Generate(ReflectionMapSize, ReflectionMapSize, [&](Vec2 uv) {
        // The square root gives dim light more of the range: 2 is stored as 0.5, and 8 as 1.
        // Negative light becomes 0 first, as its root would be NaN.
        const Vec3 stored =
            glm::sqrt(glm::max(lightFrom(DirectionAt(uv)), 0.0f) / BrightestReflection);
        return Color{stored.r, stored.g, stored.b};
    });
    map->wrap = TextureWrap::Clamp;
    return map;
}

const TexturePtr& StudioReflectionMap() {
    static const TexturePtr map = MakeReflectionMap(StudioLight);
    return map;
}

const EnvironmentSettings& Environment::Current() {
    static const EnvironmentSettings clearDay;
    const std::vector<Environment*>& enabled = RenderScene::Current().environments;
    if (enabled.empty()) return clearDay;
    return *enabled.back();
}

void Environment::OnEnable() {
    RenderScene::Current().environments.push_back(this);
}

void Environment::OnDisable() {
    // Removing the last entry puts the one enabled before it back in force.
    std::erase(RenderScene::Current().environments, this);
}

}  // namespace engine
