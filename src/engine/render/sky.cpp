/*
 * Paints a tiling cloud picture from layered noise and bakes a reflection map of the sky above a
 * row of blocks. The clouds are painted on the first call of CloudTexture and shared from then on.
 * SkyLight reads their pixels to mix cloud into the clear sky, and BakeOpenSky asks it for the
 * light above the roofs. SkyReflection::For keeps the baked map until a setting that shapes it
 * changes.
 */
#include "engine/render/sky.h"

#include "engine/core/random.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int CloudSize = 256;

/// Smooth noise in 0..1 with `cells` bumps a side, which repeats at every whole number.
float TilingNoise(Vec2 point, int cells) {
    point *= cells;
    const int x = FloorToInt(point.x), y = FloorToInt(point.y);
    // Corners wrap at `cells`, so the noise repeats without a seam: with 7 cells, the corner after
    // column 6 is column 0. The factors keep column, row and cell count apart in the seed: corner
    // (1, 2) of 7 gives 1002007.
    const auto corner = [&](int dx, int dy) {
        return Random((Modulo(x + dx, cells) * 1000 + Modulo(y + dy, cells)) * 1000 + cells)
            .Value();
    };
    return SmoothStep(SmoothStep(corner(0, 0), corner(1, 0), point.x - x),
                      SmoothStep(corner(0, 1), corner(1, 1), point.x - x), point.y - y);
}

float CloudDensity(Vec2 point) {
    // The weights add up to 1, which keeps the sum in 0..1.
    return 0.5f * TilingNoise(point, 7) + 0.27f * TilingNoise(point, 15) +
           0.15f * TilingNoise(point, 31) + 0.08f * TilingNoise(point, 67);
}

Vec3 Linear(const Color& color) {
    return color.ToLinear();
}

/// The same curve and clouds as assets/shaders/sky.glsl, without the sun.
Vec3 SkyLight(const EnvironmentSettings& sky, Vec3 zenith, Vec3 horizon, Vec3 direction) {
    // The 0.2 keeps the divisor above zero at the horizon. There `uv` reaches 1.2, and GetPixel
    // would clamp it to an edge, so the pixel is wrapped first.
    const Vec2 uv = Vec2(direction.x, direction.z) * (0.24f / (direction.y + 0.2f));
    const Color cloud = CloudTexture()->GetPixel(Modulo(FloorToInt(uv.x * CloudSize), CloudSize),
                                                 Modulo(FloorToInt(uv.y * CloudSize), CloudSize));
    // With a cloudCover of 0.5, cloud begins at density 0.5 and is full at 0.7.
    const float cover = SmoothStep(0, 1, (cloud.r - 0.85f + sky.cloudCover * 0.7f) * 5.0f);
    const Vec3 clear = Lerp(zenith, horizon, std::pow(1.0f - direction.y, 5.0f));
    return Lerp(clear, Vec3(horizon.g * 1.4f), cover * Clamp01(direction.y * 7.0f) * 0.8f);
}

/// Paint looks polished when it mirrors a sharp horizon, so the sky stands on a row of blocks.
TexturePtr BakeOpenSky(const EnvironmentSettings& sky) {
    const Vec3 zenith = Linear(sky.zenith), horizon = Linear(sky.horizon);
    const Vec3 ground = Linear(sky.ambientGround);
    return MakeReflectionMap([&](Vec3 direction) {
        if (direction.y < 0.0f) return ground * Lerp(0.9f, 0.45f, -direction.y * 3.0f);
        // Directions within a fifth of a radian share a seed, and so one roof and one brightness.
        Random block(FloorToInt(std::atan2(direction.x, direction.z) * 5.0f) + 100);
        const float roof = 0.02f + 0.13f * Square(block.Value());
        return Lerp(ground * block.Range(0.7f, 2.0f),
                    1.3f * SkyLight(sky, zenith, horizon, direction), (direction.y - roof) * 50.0f);
    });
}

}  // namespace

const TexturePtr& CloudTexture() {
    static const TexturePtr clouds = [] {
        TexturePtr texture = Texture::Generate(CloudSize, CloudSize, [](Vec2 uv) {
            const float density = CloudDensity(uv);
            const float facing = density - CloudDensity(uv + 0.012f);
            return Color{density, 0.75f + 2.5f * facing - 2.0f * std::max(density - 0.62f, 0.0f),
                         0};
        });
        texture->mipmaps = false;
        return texture;
    }();
    return clouds;
}

const Texture& SkyReflection::For(const EnvironmentSettings& environment) {
    if (environment.reflection) return *environment.reflection;
    const auto look = [](const EnvironmentSettings& sky) {
        return std::tie(sky.zenith, sky.horizon, sky.cloudCover, sky.ambientGround);
    };
    // A setting that the bake comes to use must join `look` too, or the map goes stale.
    if (!map || look(baked) != look(environment)) {
        baked = environment;
        map = BakeOpenSky(environment);
    }
    return *map;
}

}  // namespace engine
