#pragma once

#include "vehicle_sim/core/handling_preset.h"
#include "vehicle_sim/core/settings_asset.h"

namespace Tarmavion {

/// What the body and the wheels of a newly built car template start with.
struct Traxvel_InitialSettings : SettingsAsset<Traxvel_InitialSettings>, TyreCurves {
    static constexpr const char* ResourcePath = "Traxvel Assets/Traxvel_InitialSettings";

    Traxvel_InitialSettings()
        : TyreCurves{.txForwardExtremumSlip = 0.375f, .txSidewaysExtremumSlip = 0.275f} {}

    float forwardStiffness = 1.25f;
    float sidewaysStiffness = 1.25f;
    float suspensionSpring = 45000.0f;  ///< N/m
    float suspensionDamping = 2500.0f;  ///< N·s/m
    float suspensionDistance = 0.2f;    ///< metres
    float forceAppPoint = 0.1f;         ///< metres above the contact

    float mass = 1500.0f;        ///< kg
    float drag = 0.01f;          ///< per second
    float angularResist = 0.5f;  ///< per second
    bool interpolation = true;
};

void ReadSheet(const engine::Sheet& sheet, Traxvel_InitialSettings& settings);

}  // namespace Tarmavion
