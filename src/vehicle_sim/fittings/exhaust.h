#pragma once

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
class LensFlare;
}  // namespace engine

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// A tail pipe: smoke at low speed, backfires on lifting off, and the flame of the boost. The smoke
/// is the particle system on the same object.
class Traxvel_Exhaust final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> flame;  ///< without one the pipe only smokes
    engine::Color flameColor = engine::Colors::Red;
    engine::Color boostFlameColor = engine::Colors::Blue;
    float flareBrightness = 1.0f;
    bool previewFlames = false;  ///< burns for as long as the engine runs

    // The smoke at light and at heavy throttle
    float minEmission = 5.0f, maxEmission = 20.0f;  ///< particles a second
    float minSize = 1.0f, maxSize = 4.0f;           ///< metres
    float minSpeed = 0.1f, maxSpeed = 1.0f;         ///< m/s

private:
    void OnStart() override;
    void OnFrame() override;

    void SetUpFlame();
    void Smoke();
    bool WantsFlame();
    void Burn();
    void PutOut();
    void TickLensFlare();

    engine::Ref<Traxvel_CarControllerV3> car;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::Light> flameLamp;
    engine::Ref<engine::LensFlare> txLensFlare;
    engine::Ref<engine::AudioSource> txFlameSource;
    float flameTime = 0.0f;  ///< seconds that the current backfire has burned
    float txFinalFlareBrightness = 0.0f;
};

}  // namespace Tarmavion
