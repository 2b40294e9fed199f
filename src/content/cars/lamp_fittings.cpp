/*
 * Builds lamps from a table of styles that is looked up by light type. FitLamp makes one lamp
 * under the vehicle's shared "Lamps" object, FitLampPair adds its mirror image, and FitRow repeats
 * pairs from the outside inward for the front and rear rows. The siren bar uses FitLamp too, then
 * recolours the two lamps it gets. Positions are in the vehicle's axes throughout.
 */
#include <array>

#include "content/cars/fittings.h"
#include "engine/render/lens_flare.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "vehicle_sim/lamps/police_siren.h"

namespace Tarmavion::Content {

using namespace engine;
using LightType = Traxvel_Light::LightType;

namespace {

struct LampStyle {
    const char* name;
    Color light;
    Color lens;  ///< while dark
    LightKind kind;
    float intensity;
    float range;  ///< metres
    // A brake lamp glows at 1.0 x 6 = 6 and a park lamp at 0.4 x 2.5 = 1, so the two differ
    // clearly though their lenses have the same red.
    float glow;   ///< of the lens, for each unit of intensity
};

constexpr Color Warm{1.0f, 0.95f, 0.85f}, Red{1.0f, 0.04f, 0.02f}, Amber{1.0f, 0.42f, 0.02f};
constexpr Color SirenBlue{0.05f, 0.2f, 1.0f};
constexpr Color ClearLens = Color::Hex(0xDCE4EA), RedLens = Color::Hex(0x8E1014);

/// In the order of `LightType`.
constexpr std::array<LampStyle, 8> styles{{
    {"Head Lamp", Warm, ClearLens, LightKind::Spot, 2.0f, 50.0f, 1.5f},
    {"Brake Lamp", Red, RedLens, LightKind::Point, 1.0f, 1.5f, 6.0f},
    {"Reverse Lamp", Warm, ClearLens, LightKind::Point, 1.0f, 2.0f, 2.5f},
    {"Indicator", Amber, Color::Hex(0xB5651D), LightKind::Point, 1.0f, 1.5f, 3.0f},
    {"Park Lamp", Red, RedLens, LightKind::Point, 0.4f, 1.0f, 2.5f},
    {"High Beam", Warm, ClearLens, LightKind::Spot, 2.5f, 200.0f, 1.5f},
    {"Siren Lamp", Colors::White, Color::Hex(0x3A3F4A), LightKind::Point, 1.0f, 9.0f, 5.0f},
    {"Interior Lamp", Warm, ClearLens, LightKind::Point, 0.8f, 1.5f, 1.5f},
}};

// One material for each type, shared between vehicles, so a change made to it shows on other lamps
// as well. The black glow leaves a lens dark to begin with.
const MaterialPtr& LensMaterial(LightType type) {
    static const auto materials = [] {
        std::array<MaterialPtr, styles.size()> made;
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] = Material::Glowing(styles[i].lens, Colors::Black);
            made[i]->SetFloat("_Glossiness", 0.85f);
            made[i]->SetFloat("_Metallic", 0.35f);
        }
        return made;
    }();
    // The index is not checked, so a new light type needs its own row in `styles`.
    return materials[static_cast<int>(type)];
}

MeshPtr BlockLens(Vec3 size) {
    return MeshBuilder().RoundedBox({}, size, 0.02f).Build();
}

constexpr float wideLens = 0.32f, narrowLens = 0.14f, lensGap = 0.015f;  // metres

/// Lays lenses side by side, from the outside inward.
void FitRow(Object& vehicle, Vec3 rightEnd, std::initializer_list<LightType> types) {
    static const MeshPtr wide = BlockLens({wideLens, 0.12f, 0.07f});
    static const MeshPtr narrow = BlockLens({narrowLens, 0.12f, 0.07f});
    for (const LightType type : types) {
        const bool main = type == LightType::HeadLight || type == LightType::BrakeLight;
        const float width = main ? wideLens : narrowLens;
        // `rightEnd` is the outer edge of the next lens, and its centre lies half a width further
        // in. From x = 0.9 a rear row has its centres at 0.83, 0.585 and 0.34. Both rows are 0.63
        // m long, so a smaller x would make them run into their mirror images.
        FitLampPair(vehicle, type, rightEnd + Axis::Left * (width / 2.0f), main ? wide : narrow);
        rightEnd.x -= width + lensGap;
    }
}

}  // namespace

Traxvel_Light& FitLamp(Object& vehicle, LightType type, Vec3 position, MeshPtr lens) {
    const LampStyle& style = styles[static_cast<int>(type)];
    // Found by name, so that later lamps join the same parent.
    Object* lamps = vehicle.Find("Lamps");
    if (!lamps) lamps = &vehicle.AddChild("Lamps");

    // The lens stands beside the light and not below it, since a head lamp dips its beam.
    Object& housing = lamps->AddChild(style.name, position);
    // The sign of z decides which way it shines; a lamp at exactly zero shines forward.
    Object& bulb = housing.AddChild("Light", {}, Euler(0, position.z < 0.0f ? 180.0f : 0.0f, 0));
    Light& light = bulb.Add<Light>();
    light.kind = style.kind;
    light.color = style.light;
    light.intensity = style.intensity;
    light.range = style.range;
    bulb.Add<LensFlare>();

    Traxvel_Light& lamp = bulb.Add<Traxvel_Light>();
    lamp.lightType = type;
    lamp.flare = Flare::Lamp();
    // Without a lens `emission` stays empty, so callers may use its front only if they passed one.
    if (lens) {
        MeshRenderer& glass =
            AddMesh(housing.AddChild("Lens"), std::move(lens), LensMaterial(type));
        glass.shadowCasting = ShadowCasting::Off;
        Traxvel_Emission& glow = lamp.emission.emplace_back();
        glow.lightRenderer = glass;
        glow.noTexture = true;
        glow.multiplier = style.glow;
        lamp.useEmissionTexture = true;
    }
    return lamp;
}

void FitLampPair(Object& vehicle, LightType type, Vec3 rightPosition, const MeshPtr& rightLens) {
    constexpr Vec3 mirror{-1.0f, 1.0f, 1.0f};
    Traxvel_Light& left = FitLamp(vehicle, type, rightPosition * mirror, rightLens);
    left.indicatorSide = Traxvel_Light::IndicatorSide::Left;
    // Only the lens is mirrored, as both sides share one mesh. The light beside it keeps its own
    // scale and direction.
    if (rightLens) left.emission.front().lightRenderer->Owner().SetLocalScale(mirror);
    FitLamp(vehicle, type, rightPosition, rightLens).indicatorSide =
        Traxvel_Light::IndicatorSide::Right;
}

void FitFrontLamps(Object& vehicle, Vec3 rightEnd) {
    using enum LightType;
    FitRow(vehicle, rightEnd, {Indicator, HeadLight, HighBeamHeadLight});
}

void FitRearLamps(Object& vehicle, Vec3 rightEnd) {
    using enum LightType;
    FitRow(vehicle, rightEnd, {Indicator, BrakeLight, ReverseLight});
}

Traxvel_PoliceSiren& FitSirenBar(Object& vehicle, Vec3 position) {
    static const MeshPtr base = MeshBuilder().Box({0, 0.025f, 0}, {1.12f, 0.05f, 0.28f}).Build();
    static const MaterialPtr plastic = Material::Lit(Color::Hex(0x1B1C20));
    // With its centre 0.11 m up, a lens 0.12 m high rests exactly on the base, which is 0.05 m
    // high. At 0.28 m to either side the two lenses leave a gap of 6 cm between them.
    static const MeshPtr lens = BlockLens({0.5f, 0.12f, 0.24f});
    static const MaterialPtr redGlass = Material::Glowing(RedLens, Colors::Black);
    static const MaterialPtr blueGlass = Material::Glowing(Color::Hex(0x14307A), Colors::Black);

    Object& bar = vehicle.AddChild("Siren Bar", position);
    AddMesh(bar, base, plastic);
    const auto fitHalf = [&](float x, Color color, const MaterialPtr& glass) {
        // The lamp goes under the vehicle's "Lamps" and not under the bar, so the bar's position
        // has to be added.
        Traxvel_Light& lamp =
            FitLamp(vehicle, LightType::External, position + Vec3(x, 0.11f, 0), lens);
        // The renderer is given another material, as recolouring the shared one would change the
        // lenses of other sirens too. The light's white from the table is replaced in the same
        // way.
        lamp.emission.front().lightRenderer->SetMaterial(glass);
        lamp.LightSource()->color = color;
        return lamp.LightSource();
    };
    Traxvel_PoliceSiren& siren = bar.Add<Traxvel_PoliceSiren>();
    siren.redLights = {fitHalf(-0.28f, Red, redGlass)};
    siren.blueLights = {fitHalf(0.28f, SirenBlue, blueGlass)};
    return siren;
}

}  // namespace Tarmavion::Content
