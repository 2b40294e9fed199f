/*
 * Builds, for the record types of the save, compile-time tuples that pair a stored key with a
 * pointer to the C++ member. The parameter is an empty tag, so a table is picked by type alone and
 * no record has to exist; `engine::ForEachField`, as the reader uses it, then applies each pointer
 * to the record at hand. Records nest: a vehicle profile names cosmetics and tuning, whose types
 * have tables of their own. A member without an entry takes no part in what is read or written
 * through these tables.
 */
#pragma once

#include <tuple>
#include <type_traits>

#include "engine/core/field_table.h"
#include "player_data/document/user_data_document.h"

// The stored form of every record of the save: its keys, their order and their rounding, stated
// once for both reading and writing. Saves and other players' games depend on these keys, the odd
// ones included.

namespace QRX::UserData {

// No rounding is given here, since it depends on where the color is used: the entry that holds the
// color states it, as `tint` does with two decimals.
constexpr auto Fields(std::type_identity<UserDataColor>) {
    using R = UserDataColor;
    using engine::Member;
    return std::tuple{Member("r", &R::r), Member("g", &R::g), Member("b", &R::b),
                      Member("a", &R::a)};
}

// The holder sets the decimals here too, and they differ: a decal's position keeps four and its
// angles two. A y of 12.34567 is thus stored as 12.3457 or as 12.35.
constexpr auto Fields(std::type_identity<UserDataVector3>) {
    using R = UserDataVector3;
    using engine::Member;
    return std::tuple{Member("x", &R::x), Member("y", &R::y), Member("z", &R::z)};
}

constexpr auto Fields(std::type_identity<UserDataPlateData>) {
    using R = UserDataPlateData;
    using engine::Member;
    // Repeated saves do not wear a value down: 0.123456 is stored as 0.1235, which is read back
    // and stored as 0.1235 again.
    return std::tuple{
        Member("styleIndex", &R::styleIndex),
        Member("localPosition", &R::localPosition).Rounded(4),
        Member("localEulerAngles", &R::localEulerAngles).Rounded(2),
    };
}

// The scale keeps four decimals like the position, so that small decals keep their proportions:
// 0.0375 stays 0.0375, where two decimals would make it 0.04.
constexpr auto Fields(std::type_identity<UserDataDecalData>) {
    using R = UserDataDecalData;
    using engine::Member;
    return std::tuple{
        Member("decalId", &R::decalId),
        Member("surface", &R::surface),
        Member("localPosition", &R::localPosition).Rounded(4),
        Member("localEulerAngles", &R::localEulerAngles).Rounded(2),
        Member("localScale", &R::localScale).Rounded(4),
        Member("color", &R::color).Rounded(2),
    };
}

// The first three keys are left out while their fields have the default, but the two switches are
// written in either state, so that false is stored as plainly as true. Their keys, `front` and
// `rear`, are not the member names.
constexpr auto Fields(std::type_identity<UserDataRegistration>) {
    using R = UserDataRegistration;
    using engine::Member;
    return std::tuple{
        Member("number", &R::number).UnlessDefault(),
        Member("region", &R::region).UnlessDefault(),
        Member("country", &R::country).UnlessDefault(),
        Member("front", &R::showFront),
        Member("rear", &R::showRear),
    };
}

// The key `qmzWheelIndex` belongs to `upgradeWheelIndex`: the member can be renamed, but with
// another key the value in existing saves would no longer be found. The colors are stored whatever
// the `has` flag beside them says, so the flag, and not a missing key, tells whether a color is
// set. A default `registration` is left out whole.
constexpr auto Fields(std::type_identity<UserDataVehicleCosmetics>) {
    using R = UserDataVehicleCosmetics;
    using engine::Member;
    return std::tuple{
        Member("paintMode", &R::paintMode),
        Member("paintMetallic", &R::paintMetallic).Rounded(2),
        Member("paintSmoothness", &R::paintSmoothness).Rounded(2),
        Member("hasPaintColor", &R::hasPaintColor),
        Member("paintColor", &R::paintColor).Rounded(2),
        Member("hasWheelColor", &R::hasWheelColor),
        Member("wheelColor", &R::wheelColor).Rounded(2),
        Member("wheelSetIndex", &R::wheelSetIndex),
        Member("qmzWheelIndex", &R::upgradeWheelIndex),
        Member("hasTint", &R::hasTint),
        Member("tint", &R::tint).Rounded(2),
        Member("plates", &R::plates),
        Member("registration", &R::registration).UnlessDefault(),
        Member("decals", &R::decals),
        Member("bodyPartVariants", &R::bodyPartVariants),
    };
}

// A list of type `PerPart` holds no part names: an entry belongs to a part by its place alone, so
// a part inserted in the middle would shift the levels of existing saves.
constexpr auto Fields(std::type_identity<UserDataVehicleUpgrades>) {
    using R = UserDataVehicleUpgrades;
    using engine::Member;
    return std::tuple{
        Member("version", &R::version),
        Member("owned", &R::owned),
        Member("installed", &R::installed),
        Member("rewarded", &R::rewarded),
    };
}

constexpr auto Fields(std::type_identity<UserDataPowertrainTuning>) {
    using R = UserDataPowertrainTuning;
    using engine::Member;
    return std::tuple{
        Member("engine", &R::hasEngine),
        Member("transmission", &R::hasTransmission),
        Member("torque", &R::torque).Rounded(2),
        Member("peakRpm", &R::peakRpm).Rounded(2),
        Member("redline", &R::redline).Rounded(2),
        Member("inertia", &R::inertia).Rounded(3),
        Member("finalDrive", &R::finalDrive).Rounded(3),
        Member("shiftRpm", &R::shiftRpm).Rounded(2),
        Member("shiftDelay", &R::shiftDelay).Rounded(3),
        Member("ratios", &R::ratios).Rounded(3).UnlessDefault(),
    };
}

// `paint` is the one entry here with a rounding. The other keys are present even while
// `hasLoadout` is false.
constexpr auto Fields(std::type_identity<UserDataVehicleLoadout>) {
    using R = UserDataVehicleLoadout;
    using engine::Member;
    return std::tuple{
        Member("hasLoadout", &R::hasLoadout),
        Member("paint", &R::paint).Rounded(2),
        Member("spoiler", &R::spoiler),
        Member("siren", &R::siren),
        Member("wheel", &R::wheel),
        Member("engineLevel", &R::engineLevel),
        Member("handlingLevel", &R::handlingLevel),
        Member("brakeLevel", &R::brakeLevel),
    };
}

// Suspension distances, wheel offsets and the two thresholds keep three decimals, because small
// steps count there: 0.214 stays 0.214, where two decimals would store 0.21. Camber, springs,
// dampers, the steering angle and the maxima keep two.
constexpr auto Fields(std::type_identity<UserDataPhysicsTuning>) {
    using R = UserDataPhysicsTuning;
    using engine::Member;
    return std::tuple{
        Member("hasValues", &R::hasValues),
        Member("hasSuspensionPanelValues", &R::hasSuspensionPanelValues),
        Member("frontCamber", &R::frontCamber).Rounded(2),
        Member("rearCamber", &R::rearCamber).Rounded(2),
        Member("frontSuspensionDistance", &R::frontSuspensionDistance).Rounded(3),
        Member("rearSuspensionDistance", &R::rearSuspensionDistance).Rounded(3),
        Member("frontSuspensionSpring", &R::frontSuspensionSpring).Rounded(2),
        Member("rearSuspensionSpring", &R::rearSuspensionSpring).Rounded(2),
        Member("frontSuspensionDamper", &R::frontSuspensionDamper).Rounded(2),
        Member("rearSuspensionDamper", &R::rearSuspensionDamper).Rounded(2),
        Member("frontWheelOffset", &R::frontWheelOffset).Rounded(3),
        Member("rearWheelOffset", &R::rearWheelOffset).Rounded(3),
        Member("steeringAngle", &R::steeringAngle).Rounded(2),
        Member("maximumSpeed", &R::maximumSpeed).Rounded(2),
        Member("maximumBrake", &R::maximumBrake).Rounded(2),
        Member("maximumTorque", &R::maximumTorque).Rounded(2),
        Member("drivetrainMode", &R::drivetrainMode),
        Member("gearShiftingThreshold", &R::gearShiftingThreshold).Rounded(3),
        Member("clutchingThreshold", &R::clutchingThreshold).Rounded(3),
        Member("counterSteering", &R::counterSteering),
        Member("abs", &R::abs),
        Member("esp", &R::esp),
        Member("tcs", &R::tcs),
        Member("steeringHelper", &R::steeringHelper),
        Member("nos", &R::nos),
        Member("turbo", &R::turbo),
        Member("exhaustFlame", &R::exhaustFlame),
        Member("revLimiter", &R::revLimiter),
    };
}

// Two keys differ from their members: `parts` holds `upgrades`, and `qmzLoadout` holds
// `vehicleLoadout`.
constexpr auto Fields(std::type_identity<UserDataVehicleTuning>) {
    using R = UserDataVehicleTuning;
    using engine::Member;
    return std::tuple{
        Member("parts", &R::upgrades),
        Member("powertrain", &R::powertrain),
        Member("qmzLoadout", &R::vehicleLoadout),
        Member("physics", &R::physics),
    };
}

constexpr auto Fields(std::type_identity<UserDataVehicleProfile>) {
    using R = UserDataVehicleProfile;
    using engine::Member;
    return std::tuple{
        Member("carId", &R::carId),
        Member("carIndex", &R::carIndex),
        Member("cosmetics", &R::cosmetics),
        Member("tuning", &R::tuning),
    };
}

// On reading, `ParseDocument` compares `schemaVersion` with its own schema number to find out
// whether the document is a later one. That works only while this key and its place under `meta`
// stay the same in later schemas.
constexpr auto Fields(std::type_identity<UserDataMeta>) {
    using R = UserDataMeta;
    using engine::Member;
    return std::tuple{
        Member("schemaVersion", &R::schemaVersion),
        Member("saveRevision", &R::saveRevision),
        Member("createdAtUtc", &R::createdAtUtc),
        Member("updatedAtUtc", &R::updatedAtUtc),
    };
}

// The same two keys as at the start of a vehicle profile, so that both name a car in the same way.
constexpr auto Fields(std::type_identity<UserDataVehicleSelection>) {
    using R = UserDataVehicleSelection;
    using engine::Member;
    return std::tuple{
        Member("carId", &R::carId),
        Member("carIndex", &R::carIndex),
    };
}

// An entry moved between this table and the private one changes its path in the save, and the
// reader would no longer find the value stored at the old path.
constexpr auto Fields(std::type_identity<UserDataPublicProfile>) {
    using R = UserDataPublicProfile;
    using engine::Member;
    return std::tuple{
        Member("displayName", &R::displayName),
        Member("hasConfirmedDisplayName", &R::hasConfirmedDisplayName),
        Member("selectedVehicle", &R::selectedVehicle),
        Member("vehicles", &R::vehicles),
    };
}

constexpr auto Fields(std::type_identity<UserDataPrivateData>) {
    using R = UserDataPrivateData;
    using engine::Member;
    return std::tuple{
        Member("relayUserId", &R::relayUserId),
        Member("stableLogin", &R::stableLogin),
        Member("currencies", &R::currencies),
        Member("ownedItems", &R::ownedItems),
        Member("progression", &R::progression),
        Member("stats", &R::stats),
        Member("flags", &R::flags),
    };
}

// The settings are grouped by value type, so a setting that changes its type also changes its
// group, and the value stored under the old one is left behind.
constexpr auto Fields(std::type_identity<UserDataLocalSettings>) {
    using R = UserDataLocalSettings;
    using engine::Member;
    return std::tuple{
        Member("intValues", &R::intValues),
        Member("floatValues", &R::floatValues),
        Member("stringValues", &R::stringValues),
        Member("boolValues", &R::boolValues),
    };
}

}  // namespace QRX::UserData
