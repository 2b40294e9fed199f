#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mesh.h"

namespace engine {

/// One live particle. Position and velocity are in the space that its system simulates in.
struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Color color;
    float size = 1.0f;
    float rotation = 0.0f;  ///< degrees
    float spin = 0.0f;      ///< degrees a second
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// Emits camera-facing sprites along its object's forward axis and moves them in game time.
/// Without a material it draws soft round spots.
class ParticleSystem final : public Renderer {
public:
    enum class Shape { Cone, Sphere, Ring, Box };
    struct Burst {
        float time = 0.0f;  ///< seconds into each cycle
        int count = 0;
    };

    bool playOnEnable = true;
    bool loop = true;
    float duration = 1.0f;  ///< seconds of one cycle
    bool emissionEnabled = true;
    float emissionRate = 10.0f;  ///< particles a second
    std::vector<Burst> bursts;
    int maxParticles = 200;

    Shape shape = Shape::Cone;
    float coneAngle = 15.0f;   ///< degrees off the axis
    float shapeRadius = 0.0f;  ///< metres
    Vec3 boxSize{1.0f};
    Vec3 shapeCenter{0.0f};  ///< in the object's axes

    float startLifetime = 1.0f;  ///< seconds
    float startSpeed = 1.0f;     ///< m/s
    float startSize = 1.0f;      ///< metres across
    Color startColor = Colors::White;
    float variation = 0.25f;  ///< each particle's lifetime, speed and size vary by this share
    float maxSpin = 0.0f;     ///< degrees a second, either way

    bool worldSpace = true;     ///< off carries the particles along with the object
    float gravityScale = 0.0f;  ///< negative rises
    float drag = 0.0f;          ///< per second
    float endSizeScale = 1.0f;
    Color endTint{1.0f, 1.0f, 1.0f, 0.0f};  ///< multiplies the colour by the end of life
    float fadeIn = 0.0f;                    ///< share of the life spent appearing
    float stretch = 0.0f;                   ///< seconds of travel drawn as a streak, for sparks

    /// Starts a cycle, unless it is emitting already.
    void Play();
    /// Ends emission and lets the live particles finish.
    void Stop() { emitting = false; }
    /// Removes the live particles.
    void Clear() { particles.clear(); }
    /// Adds particles now, playing or not, up to `maxParticles`.
    void Emit(int count);

    bool IsEmitting() const { return emitting; }
    /// True while it emits or has live particles.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    std::span<Particle> Particles() { return particles; }

    RendererKind Kind() const override { return RendererKind::Particles; }
    Bounds WorldBounds() const override;
    Geometry GeometryFor(const Camera& camera) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    void MoveParticles(float seconds);
    void RunCycle(float seconds);
    void EmitOverTime(float seconds);
    Particle NewParticle();

    std::vector<Particle> particles;
    bool emitting = false;
    float cycleTime = 0.0f;
    float owedParticles = 0.0f;
    Random random{0};
    std::optional<Vec3> lastPosition;  ///< where it last emitted over time
    SpriteMesh sprites;
};

}  // namespace engine
