/*
 * Makes templates for the smoke, dust, clods, sparks and skidmarks of a car. Smoke and dust vary
 * one soft cloud, and the three kinds of sparks vary one base, so a change in AddCloud or
 * AddSparks reaches several effects. Rim sparks flow at a steady rate, while impact and scrape
 * sparks are single shots that wait to be played.
 */
#include "content/cars/vehicle_effects.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "vehicle_sim/wheel/skidmarks.h"

using namespace engine;

namespace Tarmavion::Content::VehicleEffects {
namespace {

ParticleSystem& AddCloud(Object& root, Color color) {
    ParticleSystem& cloud = root.Add<ParticleSystem>();
    cloud.shape = ParticleSystem::Shape::Sphere;
    cloud.shapeRadius = 0.05f;
    // At 28 a second and 1.4 seconds of life about 39 puffs are alive at once, just within the
    // limit of 40. Raise the limit along with the rate or the lifetime.
    cloud.emissionRate = 28.0f;
    cloud.maxParticles = 40;
    cloud.startColor = color;
    cloud.startLifetime = 1.4f;
    cloud.startSpeed = 1.0f;
    cloud.startSize = 0.45f;
    cloud.endSizeScale = 5.0f;
    // It starts above the ground and rises as it grows, or the ground would cut a line through it.
    cloud.shapeCenter = Axis::Up * 0.2f;
    // Negative, so the puffs rise. The strong drag soon takes away their starting speed.
    cloud.gravityScale = -0.75f;
    cloud.drag = 7.0f;
    cloud.fadeIn = 0.08f;
    cloud.maxSpin = 40.0f;
    return cloud;
}

ParticleSystem& AddSparks(Object& root) {
    // One material serves the sparks of all templates, so a change to it shows in each of them.
    static const MaterialPtr glow = Material::Particle(Blending::Additive);
    ParticleSystem& sparks = root.Add<ParticleSystem>();
    sparks.SetMaterial(glow);
    sparks.shape = ParticleSystem::Shape::Sphere;
    sparks.maxParticles = 60;
    sparks.startColor = Color::Hex(0xFFD98A);
    // The alpha of 0 makes a spark fade out as it turns from yellow to orange.
    sparks.endTint = Color::Hex(0xFF5A10, 0.0f);
    sparks.startLifetime = 0.45f;
    sparks.startSpeed = 4.0f;
    sparks.startSize = 0.05f;
    sparks.variation = 0.5f;
    sparks.gravityScale = 1.0f;
    sparks.stretch = 0.04f;
    return sparks;
}

ParticleSystem& AddSparkShot(Object& root, float seconds, int firstBurst) {
    ParticleSystem& sparks = AddSparks(root);
    // Whoever owns the effect has to play it for each hit; enabling the object shows nothing.
    sparks.playOnEnable = false;
    sparks.loop = false;
    sparks.duration = seconds;
    sparks.bursts = {{0.0f, firstBurst}};
    return sparks;
}

/// Soft at both edges, with the grooves of the tread along it.
TexturePtr TreadTexture() {
    return Texture::Generate(64, 2, [](Vec2 uv) {
        // Fades in over the outer 14 percent on each side: at 0.07 of the width the alpha is half,
        // and from 0.14 inwards it is full.
        const float edge = SmoothStep(0.0f, 1.0f, std::min(uv.x, 1.0f - uv.x) / 0.14f);
        // Four waves across the width, between 0.76 and 1, so the grooves show without cutting the
        // mark into strips.
        const float grooves = 0.88f + 0.12f * std::cos(uv.x * 8.0f * Pi);
        return Colors::White.WithAlpha(edge * grooves);
    });
}

}  // namespace

TemplatePtr TyreSmoke() {
    return MakeTemplate("Tyre Smoke",
                        [](Object& root) { AddCloud(root, Color::Hex(0xECEDEF, 0.42f)); });
}

TemplatePtr Dust(Color color) {
    return MakeTemplate("Dust", [color](Object& root) {
        // Dust is gone sooner than smoke, which keeps the cloud's 1.4 seconds.
        AddCloud(root, color.WithAlpha(0.4f)).startLifetime = 1.0f;
    });
}

TemplatePtr Clods(Color color) {
    return MakeTemplate("Clods", [color](Object& root) {
        ParticleSystem& clods = root.Add<ParticleSystem>();
        clods.shape = ParticleSystem::Shape::Sphere;
        clods.emissionRate = 70.0f;
        // About 49 are in the air at 70 a second and 0.7 seconds each, which leaves room for those
        // that live longer.
        clods.maxParticles = 60;
        clods.startColor = color;
        clods.endTint = Colors::White.WithAlpha(0.5f);
        clods.startLifetime = 0.7f;
        clods.startSpeed = 3.0f;
        clods.startSize = 0.12f;
        clods.variation = 0.5f;
        clods.gravityScale = 1.0f;
    });
}

TemplatePtr RimSparks() {
    return MakeTemplate("Rim Sparks", [](Object& root) { AddSparks(root).emissionRate = 30.0f; });
}

TemplatePtr ImpactSparks() {
    return MakeTemplate("Impact Sparks",
                        [](Object& root) { AddSparkShot(root, 0.25f, 18).startSpeed = 6.0f; });
}

TemplatePtr ScrapeSparks() {
    return MakeTemplate("Scrape Sparks", [](Object& root) { AddSparkShot(root, 0.1f, 3); });
}

TemplatePtr Skidmarks(float darkness) {
    static const TexturePtr tread = TreadTexture();
    // The tread is the same for all, but the darkness is part of the material's colour, so each
    // call makes a material of its own.
    const MaterialPtr material =
        Material::Unlit(Colors::White.WithAlpha(darkness), Blending::Alpha);
    material->SetTexture("_MainTex", tread);
    material->SetDoubleSided(true);
    // Marks lie flat on the ground and would flicker against it at equal depth.
    material->SetDepthOffset(2.0f);
    // Under smoke and glass, wherever the middle of all the marks happens to lie.
    material->SetQueue(RenderQueue::Transparent - 1);
    return MakeTemplate("Skidmarks", [material](Object& root) {
        // Begins without a mesh, as there are no marks yet.
        AddMesh(root, nullptr, material).shadowCasting = ShadowCasting::Off;
        root.Add<Traxvel_Skidmarks>();
    });
}

}  // namespace Tarmavion::Content::VehicleEffects
