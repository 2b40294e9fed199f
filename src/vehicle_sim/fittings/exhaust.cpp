/*
 * Drives a tail pipe's smoke, flame, popping sound and lens flare from the car's speed, throttle,
 * revs and boost. OnStart finds the parts, and OnFrame then runs the smoke, chooses between Burn
 * and PutOut, and updates the flare. The flare comes last because it reads the intensity and
 * colour that the flame's lamp was left with. WantsFlame and Burn share flameTime: the first
 * resets and tests it, the second advances it.
 */
#include "vehicle_sim/fittings/exhaust.h"

#include "engine/audio/audio_source.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/lamps/camera_sight.h"

namespace Tarmavion {

using namespace engine;

namespace {
constexpr float smokeBelowSpeed = 20.0f;  // km/h
constexpr float heavyThrottle = 0.35f, liftedThrottle = 0.25f;
constexpr float backfireFromRpm = 5000.0f, backfireToRpm = 5500.0f;
constexpr float backfireSeconds = 0.5f;
constexpr float flamingBoost = 0.75f;
}  // namespace

void Traxvel_Exhaust::OnStart() {
    if (Traxvel_Settings::Instance().dontUseAnyParticleEffects) return Owner().Destroy();

    car = Owner().GetInParents<Traxvel_CarControllerV3>();
    particle = Owner().Get<ParticleSystem>();
    txLensFlare = Owner().GetInChildren<LensFlare>();
    if (flame) SetUpFlame();
}

void Traxvel_Exhaust::SetUpFlame() {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    const std::vector<AudioClipPtr>& pops = settings.exhaustFlameSamples;
    // The clip set here is only a starting value, and null when there are no samples. Burn picks
    // another before it plays.
    txFlameSource =
        Traxvel_Core::NewAudioSource(Owner(), {.name = "Exhaust ProcessFlame AudioSource",
                                               .clip = pops.empty() ? nullptr : pops.front(),
                                               .mixer = settings.audioMixer,
                                               .minDistance = 10.0f,
                                               .maxDistance = 25.0f,
                                               .volume = 0.5f,
                                               .playNow = false});
    flameLamp = flame->Owner().GetInChildren<Light>();
    if (!flameLamp) return;
    flameLamp->renderMode = settings.txUseOtherLightsAsVertexLights ? LightRenderMode::PerVertex
                                                                    : LightRenderMode::PerPixel;
    flameLamp->flare = nullptr;
}

void Traxvel_Exhaust::OnFrame() {
    if (!car || !particle) return;
    Smoke();
    if (flame && txFlameSource) WantsFlame() ? Burn() : PutOut();
    if (txLensFlare) TickLensFlare();
}

void Traxvel_Exhaust::Smoke() {
    particle->emissionEnabled = car->engineRunning && car->speed < smokeBelowSpeed;
    if (!particle->emissionEnabled) return;

    const bool heavy = car->throttleSignal > heavyThrottle;
    particle->emissionRate = heavy ? maxEmission : minEmission;
    particle->startSpeed = heavy ? maxSpeed : minSpeed;
    particle->startSize = heavy ? maxSize : minSize;
}

// Not a plain query: a throttle of 0.25 or more also sets flameTime back to 0, which arms the next
// backfire. Once the throttle is lifted with the revs between 5000 and 5500, the flame lasts until
// Burn has counted past 0.5 s, and then waits for the throttle to be pressed again. Boost and
// preview ignore that limit, but their burning counts towards it too.
bool Traxvel_Exhaust::WantsFlame() {
    if (!car->engineRunning) return false;
    if (car->throttleSignal >= liftedThrottle) flameTime = 0.0f;

    const bool backfire = car->useExhaustFlame && car->engineRPM >= backfireFromRpm &&
                          car->engineRPM <= backfireToRpm &&
                          car->throttleSignal <= liftedThrottle && flameTime <= backfireSeconds;
    return backfire || car->boostSignal >= flamingBoost || previewFlames;
}

void Traxvel_Exhaust::Burn() {
    flameTime += Time::Delta();
    flame->emissionEnabled = true;
    flame->startColor = car->boostSignal >= flamingBoost ? boostFlameColor : flameColor;
    if (flameLamp) {
        // The random factor makes the lamp flicker: at a pitch of 1 the intensity jumps between
        // 0.75 and 3.
        flameLamp->intensity = txFlameSource->pitch * 3.0f * Rng().Range(0.25f, 1.0f);
        flameLamp->color = flame->startColor;
    }
    const std::vector<AudioClipPtr>& pops = Traxvel_Settings::Instance().exhaustFlameSamples;
    // A new pop is picked only after the last one has ended, so they follow one another for as
    // long as the flame burns.
    if (!txFlameSource->IsPlaying() && !pops.empty()) {
        txFlameSource->clip = Rng().Pick(pops);
        txFlameSource->Play();
    }
}

void Traxvel_Exhaust::PutOut() {
    flame->emissionEnabled = false;
    if (flameLamp) flameLamp->intensity = 0.0f;
    if (txFlameSource->IsPlaying()) txFlameSource->Stop();
}

void Traxvel_Exhaust::TickLensFlare() {
    const std::optional<CameraSight> sight = CameraSight::Of(Owner());
    if (!sight) return;
    if (sight->angle != 0.0f) {
        // At an angle of 30, a distance of 10 and a flareBrightness of 1, facing is 1 - 0.333 =
        // 0.667 and the result is 0.667 * 4 / 10 * 0.5, about 0.133. Facing reaches zero at an
        // angle of about 90.
        const float facing = 1.0f - 1.11f * sight->angle / 100.0f;
        txFinalFlareBrightness = facing * 4.0f / sight->distance * flareBrightness * 0.5f;
    }
    if (flameLamp) {
        // Scaling by the lamp makes the flare flicker with the flame and go dark once PutOut has
        // set the intensity to 0.
        txLensFlare->brightness = txFinalFlareBrightness * flameLamp->intensity;
        txLensFlare->color = flameLamp->color;
    }
}

}  // namespace Tarmavion
