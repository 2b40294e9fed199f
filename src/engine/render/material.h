#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/property_block.h"

namespace engine {

/// Lower queues draw first. From `Sky` on, things draw back to front and cast no shadow.
namespace RenderQueue {
constexpr int Opaque = 2000;
constexpr int Cutout = 2450;
constexpr int Sky = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// The values of the "_SrcBlend" and "_DstBlend" properties.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DestinationColor = 2,
    SourceAlpha = 5,
    OneMinusSourceAlpha = 10,
};

enum class Blending { Opaque, Cutout, Alpha, Additive };

/// A shader with values for its properties. Renderers share one by pointer.
///
/// "Standard", the lit shader, has "_Color", "_MainTex", "_Metallic", "_Glossiness", "_Mode" and,
/// under the keyword "_EMISSION", "_EmissionColor" (linear light) and "_EmissionMap". "Unlit" and
/// "Particle" have "_Color" and "_MainTex". All three multiply by the vertex colour.
class Material : public PropertyBlock {
public:
    explicit Material(const Shader& shader);

    static MaterialPtr Create(std::string_view shaderName);
    /// Reflections cost time, so they begin above a smoothness of 0.3 or with any metal.
    static MaterialPtr Lit(const Color& color, float smoothness = 0.2f, float metallic = 0.0f);
    static MaterialPtr Glowing(const Color& color, const Color& emission);
    static MaterialPtr Unlit(const Color& color, Blending blending = Blending::Opaque);
    /// For particles, lines and trails. Without a texture it draws a soft round spot.
    static MaterialPtr Particle(Blending blending = Blending::Alpha, TexturePtr texture = nullptr);
    MaterialPtr Copy() const { return std::make_shared<Material>(*this); }

    std::string name;
    KeywordSet keywords;

    const Shader& GetShader() const { return *shader; }
    /// Keeps every value, also those the new shader has no use for.
    void SetShader(const Shader& newShader);
    bool HasProperty(PropertyId id) const;
    /// As the values' own, and also moves when a keyword is switched.
    std::uint64_t LastChange() const {
        return std::max(PropertyBlock::LastChange(), keywords.LastChange());
    }

    int Queue() const;
    void SetQueue(int value) { queue = value; }
    /// Sets the blend factors, depth writing, keywords, "_Mode" and queue that go together.
    void SetBlending(Blending blending);
    void SetDoubleSided(bool doubleSided);
    /// Pulls the surface toward the camera by `layers` steps, for markings that lie on another.
    void SetDepthOffset(float layers);
    /// The tiling is the property named like the texture with "_ST" appended.
    void SetTextureTiling(PropertyId texture, Vec2 scale, Vec2 offset = Vec2(0.0f));
    Vec2 TextureScale(PropertyId texture) const;
    Vec2 TextureOffset(PropertyId texture) const;

private:
    const Shader* shader;
    std::optional<int> queue;
};

}  // namespace engine
