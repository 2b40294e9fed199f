#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/template.h"
#include "vehicle_sim/core/handling_preset.h"
#include "vehicle_sim/core/settings_asset.h"

namespace Tarmavion {

/// The settings that every vehicle shares. Changes last for the run and are never written back.
struct Traxvel_Settings : SettingsAsset<Traxvel_Settings> {
    static constexpr const char* ResourcePath = "Traxvel Assets/Traxvel_Settings";

    enum class Units { KMH, MPH };
    enum class MobileController { TouchScreen, Gyro, SteeringWheel, Joystick };
    using BehaviorType = HandlingPreset;

    // Handling
    std::vector<BehaviorType> txBehaviorTypes;
    int behaviorSelectedIndex = 0;
    bool txOverrideBehavior = true;      ///< presets are in force
    float maxAngularVelocity = 6.0f;     ///< rad/s
    bool useFixedWheelColliders = true;  ///< each wheel weighs a fifteenth of its car
    bool autoReset = true;               ///< an overturned car rights itself

    // What the scene manager sets when it is made
    bool overrideFPS = true;
    int maxFPS = 60;
    bool overrideFixedTimeStep = true;
    float fixedTimeStep = 0.02f;  ///< seconds
    bool lockAndUnlockCursor = true;
    bool txUseTelemetry = false;
    engine::TemplatePtr TxTraxvelTelemetry;

    // Controls
    Units units = Units::KMH;
    MobileController txMobileController = MobileController::TouchScreen;
    bool txMobileControllerEnabled = false;
    float TxUIButtonSensitivity = 10.0f;  ///< how fast a held touch button rises, per second
    float TxUIButtonGravity = 10.0f;      ///< how fast a released one falls
    float txGyroSensitivity = 2.0f;

    // Lamps that light per vertex, not per pixel
    bool txUseHeadLightsAsVertexLights = false;
    bool useStopLightsAsVertexLights = true;
    bool txUseReverseLightsAsVertexLights = true;
    bool txUseIndicatorLightsAsVertexLights = true;
    bool txUseOtherLightsAsVertexLights = true;

    // Effects
    std::string DetachablePartLayer = "Traxvel_DetachablePart";
    bool dontUseAnyParticleEffects = false;
    bool dontUseSkidmarks = false;
    engine::TemplatePtr txContactParticles, txScratchParticles, tyreDeflateParticles;

    // Sounds
    engine::AudioMixerGroupPtr audioMixer;
    std::vector<engine::AudioClipPtr> gearShiftingSamples, crashSamples;
    std::vector<engine::AudioClipPtr> blowoutSample, exhaustFlameSamples;
    engine::AudioClipPtr reversingClip, windSample, stopClip;
    engine::AudioClipPtr tyreDeflateClip, tyreInflateClip, tyreFlatClip;
    engine::AudioClipPtr indicatorSample, bumpSample, NOSSample, turboSample;
    float maxGearShiftingClipVolume = 0.25f;
    float maxCrashClipVolume = 1.0f;
    float maxWindClipVolume = 0.1f;
    float maxStopSoundVolume = 0.1f;

    /// Null while presets are off, and for an index that names none.
    const BehaviorType* selectedBehaviorType() const;
};

std::string_view NameOf(Traxvel_Settings::MobileController scheme);

/// Reads all but the clips and templates.
void ReadSheet(const engine::Sheet& sheet, Traxvel_Settings& settings);

}  // namespace Tarmavion
