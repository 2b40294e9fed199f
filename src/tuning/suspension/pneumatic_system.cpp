/*
 * Moves each axle by writing one suspension travel to its wheels. The lift and lower setters only
 * store flags, and OnFrame turns these into gradual movement, while the normalized setters jump
 * straight to a height. Both axles share one audio source, which follows the held flags or is
 * started by a slider.
 */
#include "tuning/suspension/pneumatic_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using namespace engine;

namespace {

// The first wheel that is set speaks for its axle when the height is read; null means the axle has
// none.
WheelCollider* FirstWheel(const std::vector<Ref<WheelCollider>>& wheels) {
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (wheel) return wheel.Get();
    }
    return nullptr;
}

void SetTravel(const std::vector<Ref<WheelCollider>>& wheels, float travel) {
    for (const Ref<WheelCollider>& wheel : wheels) {
        if (wheel) wheel->suspensionDistance = travel;
    }
}

bool NearlyEqual(float a, float b) {
    // The tolerance scales with the larger value. The tiny floor keeps it above zero, so that two
    // zeros still compare as equal under the strict <.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace

void PneumaticSystem::OnStart() {
    // An assigned source is kept; otherwise one is found on the car or added to it.
    if (!audioSource) {
        audioSource = Owner().Get<AudioSource>();
        if (!audioSource) audioSource = Owner().Add<AudioSource>();
    }
    audioSource->clip = pneumaticSound;
    audioSource->playOnEnable = false;
}

void PneumaticSystem::OnFrame() {
    if (frontUp || frontDown) Adjust(frontWheels, frontUp, frontDown);
    if (rearUp || rearDown) Adjust(rearWheels, rearUp, rearDown);
}

void PneumaticSystem::Adjust(const Wheels& wheels, bool up, bool down) const {
    const WheelCollider* first = FirstWheel(wheels);
    if (!first) return;
    float travel = first->suspensionDistance;
    // Scaled by frame time, so speed does not depend on frame rate: 0.1 m/s over a 0.02 s frame
    // moves 0.002 m.
    const float step = liftSpeed * Time::Delta();
    // Raising wins while there is room, so holding both rises to the top and then falls.
    if (up && travel < maxSuspensionDistance) {
        travel = std::min(maxSuspensionDistance, travel + step);
    } else if (down && travel > minSuspensionDistance) {
        travel = std::max(minSuspensionDistance, travel - step);
    }
    // Every wheel gets the first wheel's new travel, which evens out an axle whose wheels
    // differed.
    SetTravel(wheels, travel);
}

float PneumaticSystem::HeightOf(const Wheels& wheels) const {
    const WheelCollider* first = FirstWheel(wheels);
    // Equal limits would make the division below divide by zero.
    if (!first || NearlyEqual(maxSuspensionDistance, minSuspensionDistance)) return 0.0f;
    return std::clamp((first->suspensionDistance - minSuspensionDistance) /
                          (maxSuspensionDistance - minSuspensionDistance),
                      0.0f, 1.0f);
}

void PneumaticSystem::SetHeight(const Wheels& wheels, float value) const {
    if (!FirstWheel(wheels)) return;
    // The inverse of HeightOf: with limits 0.1 and 0.5, a value of 0.5 gives 0.1 + 0.5 * 0.4 =
    // 0.3.
    SetTravel(wheels, minSuspensionDistance + std::clamp(value, 0.0f, 1.0f) *
                                                  (maxSuspensionDistance - minSuspensionDistance));
}

void PneumaticSystem::SetFrontLift(bool state) {
    frontUp = state;
    UpdateSound();
}

void PneumaticSystem::SetFrontLower(bool state) {
    frontDown = state;
    UpdateSound();
}

void PneumaticSystem::SetRearLift(bool state) {
    rearUp = state;
    UpdateSound();
}

void PneumaticSystem::SetRearLower(bool state) {
    rearDown = state;
    UpdateSound();
}

void PneumaticSystem::SetFrontHeightNormalized(float value) {
    // Cleared first, or the next OnFrame would carry the axle away from the picked height.
    frontUp = frontDown = false;
    SetHeight(frontWheels, value);
    PlaySliderSound();
}

void PneumaticSystem::SetRearHeightNormalized(float value) {
    rearUp = rearDown = false;
    SetHeight(rearWheels, value);
    PlaySliderSound();
}

void PneumaticSystem::UpdateSound() {
    if (!audioSource) return;
    // Letting go of one control must not silence another, so the sound stops only when all four
    // flags are off.
    const bool moving = frontUp || frontDown || rearUp || rearDown;
    if (moving && !audioSource->IsPlaying()) {
        audioSource->Play();
    } else if (!moving && audioSource->IsPlaying()) {
        audioSource->Stop();
    }
}

void PneumaticSystem::PlaySliderSound() {
    // A sound already playing is left to run, so dragging a slider does not restart it at every
    // change.
    if (audioSource && audioSource->clip && !audioSource->IsPlaying()) audioSource->Play();
}

}  // namespace Tarmavion
