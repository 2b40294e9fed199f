/*
 * Picks the handling preset in force, names the mobile control schemes and ties the shared
 * settings to their keys in a sheet. ReadSheet hands the settings to the sheet's ReadFields, while
 * Fields holds the table that pairs keys with members.
 */
#include "vehicle_sim/core/settings.h"

#include "engine/core/sheet.h"

using namespace engine;

namespace Tarmavion {

// The pointer leads into txBehaviorTypes, so it holds only until that vector is changed.
const HandlingPreset* Traxvel_Settings::selectedBehaviorType() const {
    // std::ssize is signed, which keeps the comparison with an int index signed as well. With
    // three presets, 0 to 2 are listed, while 3 or -1 gives null; an empty list has no valid
    // index.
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
    // Reached for a value that matches no enumerator, such as one cast from a number; the view is
    // then empty.
    return {};
}

// The argument carries no data: its type picks this overload and lets argument-dependent lookup
// find it in this namespace.
constexpr auto Fields(std::type_identity<Traxvel_Settings>) {
    using engine::Member;
    using R = Traxvel_Settings;
    // The keys are plain strings, so renaming a member does not change what a sheet has to spell.
    return std::tuple{
        Member("txBehaviorTypes", &R::txBehaviorTypes),
        Member("behaviorSelectedIndex", &R::behaviorSelectedIndex),
        Member("txOverrideBehavior", &R::txOverrideBehavior),
        Member("maxAngularVelocity", &R::maxAngularVelocity),
        Member("useFixedWheelColliders", &R::useFixedWheelColliders),
        Member("autoReset", &R::autoReset),
        Member("overrideFPS", &R::overrideFPS),
        Member("maxFPS", &R::maxFPS),
        Member("overrideFixedTimeStep", &R::overrideFixedTimeStep),
        Member("fixedTimeStep", &R::fixedTimeStep),
        Member("lockAndUnlockCursor", &R::lockAndUnlockCursor),
        Member("txUseTelemetry", &R::txUseTelemetry),
        Member("txMobileControllerEnabled", &R::txMobileControllerEnabled),
        Member("TxUIButtonSensitivity", &R::TxUIButtonSensitivity),
        Member("TxUIButtonGravity", &R::TxUIButtonGravity),
        Member("txGyroSensitivity", &R::txGyroSensitivity),
        Member("txUseHeadLightsAsVertexLights", &R::txUseHeadLightsAsVertexLights),
        Member("useStopLightsAsVertexLights", &R::useStopLightsAsVertexLights),
        Member("txUseReverseLightsAsVertexLights", &R::txUseReverseLightsAsVertexLights),
        Member("txUseIndicatorLightsAsVertexLights", &R::txUseIndicatorLightsAsVertexLights),
        Member("txUseOtherLightsAsVertexLights", &R::txUseOtherLightsAsVertexLights),
        Member("DetachablePartLayer", &R::DetachablePartLayer),
        Member("dontUseAnyParticleEffects", &R::dontUseAnyParticleEffects),
        Member("dontUseSkidmarks", &R::dontUseSkidmarks),
        Member("maxGearShiftingClipVolume", &R::maxGearShiftingClipVolume),
        Member("maxCrashClipVolume", &R::maxCrashClipVolume),
        Member("maxWindClipVolume", &R::maxWindClipVolume),
        Member("maxStopSoundVolume", &R::maxStopSoundVolume),
        Member("units", &R::units),
        Member("txMobileController", &R::txMobileController),
    };
}

void ReadSheet(const Sheet& sheet, Traxvel_Settings& settings) {
    sheet.ReadFields(settings);
}

}  // namespace Tarmavion
