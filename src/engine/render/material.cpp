/*
 * Builds materials from a shader's default values plus the settings of a few presets. The
 * properties live in the PropertyBlock base, while the shader, keywords and an optional queue are
 * kept beside them. SetBlending changes several of these together.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

const TexturePtr& SoftSpot() {
    static const TexturePtr spot = [] {
        TexturePtr texture = Texture::Generate(64, 64, [](Vec2 uv) {
            // Alpha falls from 1 at the centre to 0 just inside the border, where 0.5 * 2.05 =
            // 1.025 is already past the end of the step.
            return Colors::White.WithAlpha(SmoothStep(1, 0, Length(uv - 0.5f) * 2.05f));
        });
        texture->wrap = TextureWrap::Clamp;
        return texture;
    }();
    return spot;
}

PropertyId TilingOf(PropertyId texture) {
    return texture.Name() + "_ST";
}

}  // namespace

// Only the shader's address is kept, so it must outlive the material.
Material::Material(const Shader& shader) : PropertyBlock(shader.Defaults()), shader(&shader) {}

MaterialPtr Material::Create(std::string_view shaderName) {
    return std::make_shared<Material>(Shader::Get(shaderName));
}

MaterialPtr Material::Lit(const Color& color, float smoothness, float metallic) {
    MaterialPtr material = Create("Standard");
    material->SetColor("_Color", color);
    material->SetFloat("_Glossiness", smoothness);
    material->SetFloat("_Metallic", metallic);
    return material;
}

MaterialPtr Material::Glowing(const Color& color, const Color& emission) {
    MaterialPtr material = Lit(color);
    material->keywords.Enable("_EMISSION");
    material->SetColor("_EmissionColor", emission);
    return material;
}

MaterialPtr Material::Unlit(const Color& color, Blending blending) {
    MaterialPtr material = Create("Unlit");
    material->SetColor("_Color", color);
    material->SetBlending(blending);
    return material;
}

MaterialPtr Material::Particle(Blending blending, TexturePtr texture) {
    MaterialPtr material = Create("Particle");
    material->SetTexture("_MainTex", texture ? std::move(texture) : SoftSpot());
    material->SetBlending(blending);
    return material;
}

void Material::SetShader(const Shader& newShader) {
    shader = &newShader;
    // Fills in only what the material lacks. A queue that was set earlier stays as well.
    AddMissing(newShader.Defaults());
}

bool Material::HasProperty(PropertyId id) const {
    // Asks the shader, since the material may still carry values from an earlier one.
    return shader->Defaults().Find(id) != nullptr;
}

int Material::Queue() const {
    // Until a queue is set, this follows the shader, also through SetShader.
    return queue.value_or(shader->Queue());
}

void Material::SetBlending(Blending blending) {
    using enum BlendFactor;
    const bool cutout = blending == Blending::Cutout;
    const bool additive = blending == Blending::Additive;
    const bool blended = additive || blending == Blending::Alpha;
    // Alpha, for example, gives mode 3, factors 5 and 10, no depth writing and queue 3000; Cutout
    // gives mode 1, factors 1 and 0, depth writing and queue 2450.
    SetInt("_Mode", blended ? 3 : cutout ? 1 : 0);
    SetInt("_SrcBlend", static_cast<int>(blended ? SourceAlpha : One));
    SetInt("_DstBlend", static_cast<int>(additive ? One : blended ? OneMinusSourceAlpha : Zero));
    // Blended surfaces leave depth alone, so that they don't hide what is drawn after them.
    SetInt("_ZWrite", !blended);
    keywords.Set("_ALPHATEST_ON", cutout);
    keywords.Set("_ALPHABLEND_ON", blended);
    // Replaces any queue set before, so a special one must be set after the blending.
    queue = blended ? RenderQueue::Transparent : cutout ? RenderQueue::Cutout : RenderQueue::Opaque;
}

void Material::SetDoubleSided(bool doubleSided) {
    SetInt("_DoubleSided", doubleSided);
}

void Material::SetDepthOffset(float layers) {
    SetFloat("_DepthOffset", layers);
}

void Material::SetTextureTiling(PropertyId texture, Vec2 scale, Vec2 offset) {
    // The scale goes in x and y, the offset in z and w.
    SetVector(TilingOf(texture), Vec4(scale, offset));
}

Vec2 Material::TextureScale(PropertyId texture) const {
    // Without a tiling property the texture counts as unscaled.
    return Find(TilingOf(texture)) ? Vec2(GetVector(TilingOf(texture))) : Vec2(1.0f);
}

Vec2 Material::TextureOffset(PropertyId texture) const {
    const Vec4 tiling = GetVector(TilingOf(texture));
    return {tiling.z, tiling.w};
}

}  // namespace engine
