#pragma once

#include "engine/core/color.h"

namespace Tarmavion {

/// What a car's customization kit has picked: its paint, spoiler, siren and wheels, and the
/// engine, handling and brake grades. An index of -1 means none; paint with alpha 0 means no paint.
struct Traxvel_CustomizationLoadout {
    engine::Color paint{1.0f, 1.0f, 1.0f, 0.0f};
    int spoiler = -1;
    int siren = -1;
    int wheel = -1;
    int engineLevel = 0;
    int handlingLevel = 0;
    int brakeLevel = 0;

    bool operator==(const Traxvel_CustomizationLoadout&) const = default;
};

}  // namespace Tarmavion
