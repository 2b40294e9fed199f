/*
 * Turns a material and the options of a draw into a GL program, bound textures and fixed state.
 * Values resolves each property, and its switches give both the key of a shader variant and the
 * macros that the variant is built with. Use is the way in: MayDraw may turn the draw down during
 * a warm-up, ProgramFor finds or builds the variant, then the properties are set and ApplyState
 * sets blending, depth and culling. The destination framebuffer has to be bound before Use,
 * because KindOf reads that binding.
 */
#include <map>
#include <unordered_set>

#include "engine/render/gl/device.h"
#include "engine/render/lamp_set.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/render/warm_up.h"

namespace engine::gl {
namespace {

struct ShaderCopy : AssetCopy {
    // Programs by the key from VariantOf. A map never moves its entries, so the references and
    // pointers handed out stay good when more variants are added.
    std::map<uint32_t, Program> variants;
};

const PropertyId MainTexture = "_MainTex", Smoothness = "_Glossiness", Metallic = "_Metallic";
const PropertyId SourceBlend = "_SrcBlend", DestinationBlend = "_DstBlend";
const PropertyId DepthWrite = "_ZWrite", DepthTest = "_ZTest", DepthOffset = "_DepthOffset";
const PropertyId DoubleSided = "_DoubleSided";

/// Looks a value up in a draw's overrides, then its material, then the globals.
struct Values {
    const Material& material;
    const DrawOptions& options;
    const ShaderGlobals& globals = ShaderGlobals::Current();

    const PropertyBlock::Value* Find(PropertyId id) const {
        for (const PropertyBlock* block : options.overrides) {
            // The first block that has the property wins, whatever type its value is. A texture
            // set there hides a number in the material, and Number then gives its fallback.
            if (const auto* value = block ? block->Find(id) : nullptr) return value;
        }
        const auto* value = material.Find(id);
        return value ? value : globals.values.Find(id);
    }

    float Number(PropertyId id, float fallback = 0.0f) const {
        const Vec4* value = std::get_if<Vec4>(Find(id));
        return value ? value->x : fallback;
    }

    const Texture* TextureAt(PropertyId id) const {
        // The draw's own main texture goes before even the overrides.
        if (id == MainTexture && options.mainTexture) return options.mainTexture;
        const TexturePtr* value = std::get_if<TexturePtr>(Find(id));
        return value ? value->get() : nullptr;
    }

    /// Calls `visit(prefix, name, on)` for each macro that tells the shader's variants apart.
    void ForEachSwitch(auto visit) const {
        const Shader& shader = material.GetShader();
        for (const PropertyId keyword : shader.Keywords()) {
            visit("", keyword.Name(),
                  material.keywords.Has(keyword) || globals.keywords.Has(keyword));
        }
        for (const PropertyId id : shader.Textures())
            visit("HAS", id.Name(), TextureAt(id) != nullptr);

        // An unlit shader ignores lamps and shadows, so they don't split it into needless
        // variants.
        const Features features = shader.IsLit() ? options.features : Features();
        visit("", "GLOSSY", Number(Smoothness) > 0.3f || Number(Metallic) > 0.0f);
        visit("", "SHADOWS", features.shadows);
        visit("", "SOFT_SHADOWS", features.shadows && features.softShadows);
        visit("", "VERTEX_LAMPS", features.vertexLamps);
        // The name carries its value, so this becomes "#define LAMPS 1". At most one of the three
        // is on: three lamps select LAMPS 4, and none leaves LAMPS undefined.
        visit("", "LAMPS 1", features.pixelLamps == 1);
        visit("", "LAMPS 2", features.pixelLamps == 2);
        visit("", "LAMPS 4", features.pixelLamps > 2);
    }
};

GLenum ToGl(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::DestinationColor: return GL_DST_COLOR;
        case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

uint32_t VariantOf(const Values& values) {
    uint32_t key = 0;
    // Each switch shifts the key left and adds its bit: on, off, on gives binary 101, which is 5.
    values.ForEachSwitch([&](std::string_view, std::string_view, bool on) { key = key << 1 | on; });
    return key;
}

void Mix(uint64_t& hash, uint64_t value) {
    // The result depends on the order of the values, so the same numbers in other properties give
    // another hash.
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
}

/// What the driver tells draws apart by when it prepares its own code for them: the program, the
/// blending, depth and culling, the destination, and how each texture is stored and sampled.
uint64_t KindOf(const Values& values) {
    const Shader& shader = values.material.GetShader();
    uint64_t kind = reinterpret_cast<uintptr_t>(&shader);
    Mix(kind, VariantOf(values));
    for (const PropertyId id :
         {SourceBlend, DestinationBlend, DepthWrite, DepthTest, DepthOffset, DoubleSided}) {
        // The fallback of -1 keeps an unset property apart from one set to 0.
        Mix(kind, std::hash<float>()(values.Number(id, -1.0f)));
    }
    Mix(kind, values.options.mirrored);
    GLint destination = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &destination);
    Mix(kind, static_cast<uint64_t>(destination));
    for (const PropertyId id : shader.Textures()) {
        const Texture* texture = values.TextureAt(id);
        // A missing texture needs no mark here, as its HAS switch is already part of the variant.
        if (!texture) continue;
        Mix(kind, static_cast<uint64_t>(texture->Format()) << 24 |
                      static_cast<uint64_t>(texture->filter) << 16 |
                      static_cast<uint64_t>(texture->wrap) << 8 | texture->mipmaps);
    }
    return kind;
}

bool NeedsCopying(const Values& values) {
    for (const PropertyId id : values.material.GetShader().Textures()) {
        const Texture* texture = values.TextureAt(id);
        // Uploading pixels is first-time work too, even when the driver already knows the kind of
        // draw.
        if (texture && (!texture->Gpu().resource || texture->Gpu().stale)) return true;
    }
    return false;
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

struct Blend {
    GLenum source;
    GLenum destination;
};

Blend BlendOf(const Values& values) {
    return {ToGl(BlendFactor(ToInt(values.Number(SourceBlend, 1)))),
            ToGl(BlendFactor(ToInt(values.Number(DestinationBlend, 0))))};
}

/// Drawn into a kept picture, a draw scales what lies behind by its destination factor, so the
/// picture's alpha, the share of the background that is covered, has to follow suit: over for
/// blending over, and left alone for adding.
void ApplyState(const Values& values) {
    const auto [source, destination] = BlendOf(values);
    // One and zero replace what is there, so blending can stay off.
    Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    const bool adds = values.options.intoLayer && destination == GL_ONE;
    // Laying alpha 0.5 over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75, which leaves a quarter of the
    // background showing, as two such draws straight onto the screen would. An adding draw into a
    // layer keeps the alpha as it is.
    glBlendFuncSeparate(source, destination, adds ? GL_ZERO : GL_ONE,
                        adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    Switch(GL_DEPTH_TEST, values.Number(DepthTest, 1) != 0);
    glDepthMask(values.Number(DepthWrite, 1) != 0);
    const float offset = values.Number(DepthOffset);
    Switch(GL_POLYGON_OFFSET_FILL, offset != 0);
    // A positive offset pulls the surface towards the eye: 1 gives a factor of -1 and -2 units.
    // Under GL_LEQUAL it then wins over a surface in the same place.
    glPolygonOffset(-offset, -2 * offset);

    Switch(GL_CULL_FACE, values.Number(DoubleSided) == 0);
    // Mirroring reverses the winding of triangles, so the front side has to swap or culling would
    // remove the wrong faces.
    glFrontFace(values.options.mirrored ? GL_CCW : GL_CW);
}

}  // namespace

Program& Device::ProgramFor(const Material& material, const DrawOptions& options) {
    const Values values{material, options};
    const uint32_t key = VariantOf(values);
    const Shader& shader = material.GetShader();
    auto& variants = CopyIn<ShaderCopy>(shader.Gpu()).variants;
    // A program that proved unusable is found here too, so it is not built again at each draw.
    if (const auto known = variants.find(key); known != variants.end()) return known->second;

    std::string defines = fmt::format("#define MAX_LAMPS {}\n", MaxLampsPerDraw);
    values.ForEachSwitch([&](std::string_view prefix, std::string_view macro, bool on) {
        if (on) defines += fmt::format("#define {}{}\n", prefix, macro);
    });
    // The macros come from the same switches as the key, so equal keys stand for equal source.
    return variants.try_emplace(key, shader, defines).first->second;
}

bool Device::MayDraw(const Material& material, const DrawOptions& options) {
    const Values values{material, options};
    const uint64_t kind = KindOf(values);
    // A known kind whose textures are all up to date costs nothing new and passes at once.
    if (drawnKinds.contains(kind) && !NeedsCopying(values)) return true;
    // Overlay draws go ahead while the warm-up reports itself uncovered, without asking whether
    // more work may be taken on.
    const bool shown = pass == RenderPass::Overlay && WarmUp::Uncovered();
    if (!shown && !WarmUp::MayTakeOn()) {
        ++leftOutDraws;
        return false;
    }
    drawnKinds.insert(kind);
    return true;
}

bool Device::BlendsIntoLayer(const Material& material, const DrawOptions& options) const {
    const auto [source, destination] = BlendOf({material, options});
    // GL_ONE with GL_ZERO, an opaque draw, passes the first test and fails the second.
    // GL_DST_COLOR as the source, which multiplies, fails the first.
    return (source == GL_SRC_ALPHA || source == GL_ONE) &&
           (destination == GL_ONE_MINUS_SRC_ALPHA || destination == GL_ONE);
}

const Program* Device::Use(const Material& material, const DrawOptions& options) {
    // Asked before ProgramFor, so that a draw left for later compiles nothing.
    if (!MayDraw(material, options)) return nullptr;
    Program& program = ProgramFor(material, options);
    if (!program.IsUsable()) return nullptr;

    const Values values{material, options};
    program.Use();
    for (Program::Property& property : program.Properties()) {
        if (property.textureUnit < 0) {
            program.Set(property, values.Find(property.id));
            continue;
        }
        const Texture* texture = values.TextureAt(property.id);
        // White stands in for a missing texture, so the unit doesn't keep the one from an earlier
        // draw.
        BindTexture(property.textureUnit, texture ? *texture : *Texture::White());
    }
    ApplyState(values);
    return &program;
}

}  // namespace engine::gl
