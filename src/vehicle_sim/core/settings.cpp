#include "vehicle_sim/core/settings.h"

#include "engine/core/sheet.h"

using namespace engine;

namespace Tarmavion {

const HandlingPreset* Traxvel_Settings::selectedBehaviorType() const {
    const bool listed =
        behaviorSelectedIndex >= 0 && behaviorSelectedIndex < std::ssize(txBehaviorTypes);
    return txOverrideBehavior && listed ? &txBehaviorTypes[behaviorSelectedIndex] : nullptr;
}

std::string_view NameOf(Traxvel_Settings::MobileController scheme) {
    switch (scheme) {
        using enum Traxvel_Settings::MobileController;
        case TouchScreen: return "TouchScreen";
        case Gyro: return "Gyro";
        case SteeringWheel: return "SteeringWheel";
        case Joystick: return "Joystick";
    }
    return {};
}

void ReadSheet(const Sheet& sheet, Traxvel_Settings& settings) {
    sheet.Read("txBehaviorTypes", settings.txBehaviorTypes);
    sheet.Read("behaviorSelectedIndex", settings.behaviorSelectedIndex);
    sheet.Read("txOverrideBehavior", settings.txOverrideBehavior);
    sheet.Read("maxAngularVelocity", settings.maxAngularVelocity);
    sheet.Read("useFixedWheelColliders", settings.useFixedWheelColliders);
    sheet.Read("autoReset", settings.autoReset);
    sheet.Read("overrideFPS", settings.overrideFPS);
    sheet.Read("maxFPS", settings.maxFPS);
    sheet.Read("overrideFixedTimeStep", settings.overrideFixedTimeStep);
    sheet.Read("fixedTimeStep", settings.fixedTimeStep);
    sheet.Read("lockAndUnlockCursor", settings.lockAndUnlockCursor);
    sheet.Read("txUseTelemetry", settings.txUseTelemetry);
    sheet.Read("txMobileControllerEnabled", settings.txMobileControllerEnabled);
    sheet.Read("TxUIButtonSensitivity", settings.TxUIButtonSensitivity);
    sheet.Read("TxUIButtonGravity", settings.TxUIButtonGravity);
    sheet.Read("txGyroSensitivity", settings.txGyroSensitivity);
    sheet.Read("txUseHeadLightsAsVertexLights", settings.txUseHeadLightsAsVertexLights);
    sheet.Read("useStopLightsAsVertexLights", settings.useStopLightsAsVertexLights);
    sheet.Read("txUseReverseLightsAsVertexLights", settings.txUseReverseLightsAsVertexLights);
    sheet.Read("txUseIndicatorLightsAsVertexLights", settings.txUseIndicatorLightsAsVertexLights);
    sheet.Read("txUseOtherLightsAsVertexLights", settings.txUseOtherLightsAsVertexLights);
    sheet.Read("DetachablePartLayer", settings.DetachablePartLayer);
    sheet.Read("dontUseAnyParticleEffects", settings.dontUseAnyParticleEffects);
    sheet.Read("dontUseSkidmarks", settings.dontUseSkidmarks);
    sheet.Read("maxGearShiftingClipVolume", settings.maxGearShiftingClipVolume);
    sheet.Read("maxCrashClipVolume", settings.maxCrashClipVolume);
    sheet.Read("maxWindClipVolume", settings.maxWindClipVolume);
    sheet.Read("maxStopSoundVolume", settings.maxStopSoundVolume);
    sheet.Read("units", settings.units);
    sheet.Read("txMobileController", settings.txMobileController);
}

}  // namespace Tarmavion
