#pragma once

namespace Tarmavion {

/// The kind of a body-kit slot: it picks the slot's icon and title. The values are stored.
enum class TuningPartType {
    FrontBump = 0,
    RearBump = 1,
    HeadLightLeft = 2,
    HeadLightRight = 3,
    Grill = 4,
    Spoiler = 5,
    Exhaust = 6,
    Mirror = 7,
    Trunk = 8,
    TrunkBadge = 9,
    Shild = 10,
    Bonnet = 11,
    Skirts = 12,
    Skoop = 13,
    FrontTailLight = 14,
    RearTailLight = 15,
    Diffuser = 16,
    Diffuser2 = 17,
    StrobeLight = 18,
    Spliter = 19,
    Fenders = 20,
    Antenna = 21,
    Roof = 22,
    DoorHandle = 23,
    RearLight = 24,
    Sgu = 25,
};

}  // namespace Tarmavion
