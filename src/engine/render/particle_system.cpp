/*
 * Simulates particles on the processor and turns them into camera-facing sprites. Each late frame
 * moves and ages the living particles, then runs the emission cycle, which adds new ones through
 * Emit from bursts and a steady rate. Positions and velocities are kept in world space or in the
 * owner's space, as `worldSpace` says, so spawning, gravity, bounds and drawing must all convert
 * alike.
 */
#include "engine/render/particle_system.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

constexpr float Gravity = 9.81f;
/// A move longer than this in one frame is a jump, and leaves no particles along the way.
constexpr float LongestSweep = 5.0f;

}  // namespace

void ParticleSystem::OnCreate() {
    // Seeded apart from the game's random source, so that effects never change what happens.
    random = Random(Id());
    // One material serves all systems that were given none of their own.
    static const MaterialPtr softSpots = Material::Particle();
    if (materials.empty()) SetMaterial(softSpots);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Stop();
    Clear();
}

void ParticleSystem::Play() {
    // A call while already emitting must not restart the cycle.
    if (std::exchange(emitting, true)) return;
    cycleTime = owedParticles = 0.0f;
    // Otherwise the first frame would spread particles from where the object last emitted.
    lastPosition.reset();
}

void ParticleSystem::Emit(int count) {
    // With the system full, or over a lowered limit, the count is 0 or less and nothing is added.
    for (count = std::min(count, maxParticles - ParticleCount()); count > 0; --count) {
        particles.push_back(NewParticle());
    }
}

void ParticleSystem::OnLateFrame() {
    if (!IsPlaying()) return;
    const float seconds = Time::Delta();
    if (seconds <= 0.0f) return;
    // Moving first means that new particles are not aged in the frame that makes them.
    MoveParticles(seconds);
    if (emitting) RunCycle(seconds);
}

void ParticleSystem::MoveParticles(float seconds) {
    const Vec3 down = worldSpace ? Axis::Down : Owner().InverseTransformDirection(Axis::Down);
    // The exponential makes drag independent of the frame rate: two steps of half a second slow a
    // particle as much as one of a second.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.velocity = particle.velocity * kept + down * (Gravity * gravityScale * seconds);
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(particles,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunCycle(float seconds) {
    // A single run stops exactly at its end: with a duration of 1, a step of 0.3 from 0.9 emits
    // for only 0.1.
    if (!loop) seconds = Clamp(duration - cycleTime, 0.0f, seconds);
    const float from = std::exchange(cycleTime, cycleTime + seconds);
    const bool ended = cycleTime >= duration;
    if (emissionEnabled) {
        for (const Burst& burst : bursts) {
            // The window takes in its start but not its end, so a burst on a frame boundary fires
            // once. The frame that ends the cycle also takes bursts set at the end itself.
            const bool inThisCycle = burst.time >= from && (burst.time < cycleTime || ended);
            // Bursts just past the wrap: a duration of 1 and a step from 0.9 to 1.2 also fires
            // those set before 0.2. One frame fires a burst at most once, however long it is.
            const bool inTheNext = ended && loop && burst.time < cycleTime - duration;
            if (inThisCycle || inTheNext) Emit(burst.count);
        }
        EmitOverTime(seconds);
    } else {
        lastPosition.reset();
    }
    if (ended) {
        cycleTime = duration > 0.0f ? Repeat(cycleTime, duration) : 0.0f;
        emitting = loop;
    }
}

/// Spreads the frame's particles along the way the object came, so a fast trail has no clumps.
void ParticleSystem::EmitOverTime(float seconds) {
    const Vec3 position = Owner().Position();
    const Vec3 back = std::exchange(lastPosition, position).value_or(position) - position;
    // Fractions carry over, so low rates still emit: 10 a second at 0.016 s owes 0.16 a frame and
    // gives a particle on the seventh.
    owedParticles += std::max(emissionRate, 0.0f) * seconds;
    const int count = FloorToInt(owedParticles);
    owedParticles -= count;

    const size_t first = particles.size();
    Emit(count);
    // Particles in the owner's space move along with it and leave no trail to fill.
    if (!worldSpace || Length(back) > LongestSweep) return;
    for (size_t i = first; i < particles.size(); ++i) {
        // With a count of 4 they sit 0, 1/4, 1/2 and 3/4 of the way back.
        particles[i].position += back * (float(i - first) / count);
    }
}

Particle ParticleSystem::NewParticle() {
    const float around = random.Range(0.0f, 2 * Pi);
    const Vec3 outward(std::cos(around), std::sin(around), 0.0f);
    // The square root spreads points evenly over the disc: half the radius holds a quarter of the
    // area, so 0.25 must map to 0.5.
    const float spread = shape == Shape::Ring ? 1.0f : std::sqrt(random.Value());
    // Particles from the middle fly straight on, and those at the rim lean by the full cone angle.
    const float tilt = coneAngle * DegToRad * spread;
    Vec3 position = outward * shapeRadius * spread;
    Vec3 direction = outward * std::sin(tilt) + Axis::Forward * std::cos(tilt);
    if (shape == Shape::Sphere) {
        const Vec3 inside = random.InsideUnitSphere();
        position = inside * shapeRadius;
        direction = Normalized(inside);
    } else if (shape == Shape::Box) {
        position = boxSize * (Vec3{random.Value(), random.Value(), random.Value()} - 0.5f);
    }
    position += shapeCenter;

    const auto varied = [&](float value) {
        return value * (1 + random.Range(-variation, variation));
    };
    return {
        .position = worldSpace ? Owner().TransformPoint(position) : position,
        .velocity =
            (worldSpace ? Owner().TransformDirection(direction) : direction) * varied(startSpeed),
        .color = startColor,
        .size = varied(startSize),
        .rotation = random.Range(0.0f, 360.0f),
        .spin = random.Range(-maxSpin, maxSpin),
        .lifetime = varied(startLifetime),
    };
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) return {Owner().Position(), Vec3(0.0f)};
    Vec3 min(Infinity), max(-Infinity);
    for (const Particle& particle : particles) {
        // The full size, not half, leaves room for the corners of a turned sprite.
        const float reach =
            particle.size * std::max(endSizeScale, 1.0f) + Length(particle.velocity) * stretch;
        min = glm::min(min, particle.position - reach);
        max = glm::max(max, particle.position + reach);
    }
    const Bounds simulated = Bounds::FromMinMax(min, max);
    return worldSpace ? simulated : simulated.Transformed(Owner().LocalToWorld());
}

Renderer::Geometry ParticleSystem::GeometryFor(const Camera& camera) {
    if (particles.empty()) return {};
    const Mat4 toWorld = worldSpace ? Mat4(1.0f) : Owner().LocalToWorld();
    // The inverse view matrix holds the camera's right and up axes and its position in world
    // space.
    const Mat4 view = glm::inverse(camera.WorldToCamera());
    const Vec3 viewRight = view[0], viewUp = view[1], eye = view[3];

    sprites.Begin();
    for (const Particle& particle : particles) {
        const float life = InverseLerp(0.0f, particle.lifetime, particle.age);
        const float half = particle.size * Lerp(1.0f, endSizeScale, life) * 0.5f;
        const Vec3 center = TransformPoint(toWorld, particle.position);
        Color color = particle.color * Lerp(Colors::White, endTint, life);
        if (life < fadeIn) color.a *= life / fadeIn;
        // A puff that reaches the lens would fill the whole picture, at a great cost.
        if (!camera.orthographic)
            color.a *= InverseLerp(1.5f * half, 3.0f * half, Distance(center, eye));
        if (color.a < 0.004f) continue;

        const Vec3 streak = TransformVector(toWorld, particle.velocity) * (stretch * 0.5f);
        // This is zero without stretch or when the particle flies straight along the line of
        // sight; it is then drawn as a plain turned sprite below.
        const Vec3 side = Normalized(Cross(streak, center - eye));
        if (side != Vec3(0.0f)) {
            sprites.AddSprite(center, side * half, streak + Normalized(streak) * half, color);
            continue;
        }
        const float cosine = std::cos(particle.rotation * DegToRad) * half;
        const float sine = std::sin(particle.rotation * DegToRad) * half;
        sprites.AddSprite(center, viewRight * cosine + viewUp * sine,
                          viewUp * cosine - viewRight * sine, color);
    }
    // The sprites were placed through `toWorld` already, so the owner's matrix must not be applied
    // again.
    return InWorldSpace(sprites.Finish());
}

}  // namespace engine
