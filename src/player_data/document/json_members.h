/*
 * Walks the fields of a record and hands them to a visitor, with the stored key of each. The
 * record's type picks the overload, and its constness passes on to the fields, so a const record
 * can be written and a mutable one filled. The visitor is taken by reference and may keep state
 * between calls, whose order is the order of the keys. A nested record is handed over whole, and
 * going into it is left to the visitor. The keys are those of `Fields` in document_fields.h; one
 * changed here must be changed there too.
 */
#pragma once

#include <concepts>
#include <type_traits>

#include "player_data/document/json_converters.h"
#include "player_data/document/user_data_document.h"

// The stored form of every record: its keys, their order and their rounding, stated once for both
// reading and writing. `Members(record, member)` calls `member(key, field[, converter])` for each,
// or `member.UnlessDefault(...)` for a key that is left out while its field is empty or zero.
// Saves and other players' games depend on these keys, the odd ones included.

namespace QRX::UserData {

/// `Record`, const or not.
template <typename Type, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<Type>, Record>;

// Built at compile time, so a number of decimals outside 0 to 4 would stop the build instead of
// throwing while the program runs.
inline constexpr RoundedValueJsonConverter R2{2};
inline constexpr RoundedValueJsonConverter R3{3};
inline constexpr RoundedValueJsonConverter R4{4};

// `RecordOf` keeps the overloads apart. For a const plate `auto&` deduces `const
// UserDataPlateData`, the concept strips the const and compares, and so both forms land here and
// no other record does.
void Members(RecordOf<UserDataPlateData> auto& plate, auto& member) {
    member("styleIndex", plate.styleIndex);
    member("localPosition", plate.localPosition, R4);
    member("localEulerAngles", plate.localEulerAngles, R2);
}

// The converter goes with the field and not with its type: of the three vectors, two use `R4` and
// the angles `R2`. It applies to each component, so a color channel of 0.498 is stored as 0.5.
void Members(RecordOf<UserDataDecalData> auto& decal, auto& member) {
    member("decalId", decal.decalId);
    member("surface", decal.surface);
    member("localPosition", decal.localPosition, R4);
    member("localEulerAngles", decal.localEulerAngles, R2);
    member("localScale", decal.localScale, R4);
    member("color", decal.color, R2);
}

// A visitor has to offer `UnlessDefault` beside its call operator. The two switches use the plain
// call, so that false is handed on as a value to write.
void Members(RecordOf<UserDataRegistration> auto& registration, auto& member) {
    member.UnlessDefault("number", registration.number);
    member.UnlessDefault("region", registration.region);
    member.UnlessDefault("country", registration.country);
    member("front", registration.showFront);
    member("rear", registration.showRear);
}

// The colors are visited whatever their `has` flags say, so a reader must go by the flag and not
// by whether the key is there. A default `registration` is left out with all its keys.
void Members(RecordOf<UserDataVehicleCosmetics> auto& cosmetics, auto& member) {
    member("paintMode", cosmetics.paintMode);
    member("paintMetallic", cosmetics.paintMetallic, R2);
    member("paintSmoothness", cosmetics.paintSmoothness, R2);
    member("hasPaintColor", cosmetics.hasPaintColor);
    member("paintColor", cosmetics.paintColor, R2);
    member("hasWheelColor", cosmetics.hasWheelColor);
    member("wheelColor", cosmetics.wheelColor, R2);
    member("wheelSetIndex", cosmetics.wheelSetIndex);
    member("qmzWheelIndex", cosmetics.upgradeWheelIndex);
    member("hasTint", cosmetics.hasTint);
    member("tint", cosmetics.tint, R2);
    member("plates", cosmetics.plates);
    member.UnlessDefault("registration", cosmetics.registration);
    member("decals", cosmetics.decals);
    member("bodyPartVariants", cosmetics.bodyPartVariants);
}

void Members(RecordOf<UserDataVehicleUpgrades> auto& upgrades, auto& member) {
    member("version", upgrades.version);
    member("owned", upgrades.owned);
    member("installed", upgrades.installed);
    member("rewarded", upgrades.rewarded);
}

// `ratios` uses both features: an empty list gets no key, and the entries of any other are rounded
// one by one, so 2.6664 and 1.7823 become 2.666 and 1.782. `engine` and `transmission` are flags
// in spite of their keys.
void Members(RecordOf<UserDataPowertrainTuning> auto& powertrain, auto& member) {
    member("engine", powertrain.hasEngine);
    member("transmission", powertrain.hasTransmission);
    member("torque", powertrain.torque, R2);
    member("peakRpm", powertrain.peakRpm, R2);
    member("redline", powertrain.redline, R2);
    member("inertia", powertrain.inertia, R3);
    member("finalDrive", powertrain.finalDrive, R3);
    member("shiftRpm", powertrain.shiftRpm, R2);
    member("shiftDelay", powertrain.shiftDelay, R3);
    member.UnlessDefault("ratios", powertrain.ratios, R3);
}

void Members(RecordOf<UserDataVehicleLoadout> auto& loadout, auto& member) {
    member("hasLoadout", loadout.hasLoadout);
    member("paint", loadout.paint, R2);
    member("spoiler", loadout.spoiler);
    member("siren", loadout.siren);
    member("wheel", loadout.wheel);
    member("engineLevel", loadout.engineLevel);
    member("handlingLevel", loadout.handlingLevel);
    member("brakeLevel", loadout.brakeLevel);
}

// `R3` serves the suspension distances, wheel offsets and thresholds: it keeps 0.035 apart from
// 0.038, while `R2` would store 0.04 for the second and lose the difference in size. Fields
// without a converter are handed over as they are.
void Members(RecordOf<UserDataPhysicsTuning> auto& physics, auto& member) {
    member("hasValues", physics.hasValues);
    member("hasSuspensionPanelValues", physics.hasSuspensionPanelValues);
    member("frontCamber", physics.frontCamber, R2);
    member("rearCamber", physics.rearCamber, R2);
    member("frontSuspensionDistance", physics.frontSuspensionDistance, R3);
    member("rearSuspensionDistance", physics.rearSuspensionDistance, R3);
    member("frontSuspensionSpring", physics.frontSuspensionSpring, R2);
    member("rearSuspensionSpring", physics.rearSuspensionSpring, R2);
    member("frontSuspensionDamper", physics.frontSuspensionDamper, R2);
    member("rearSuspensionDamper", physics.rearSuspensionDamper, R2);
    member("frontWheelOffset", physics.frontWheelOffset, R3);
    member("rearWheelOffset", physics.rearWheelOffset, R3);
    member("steeringAngle", physics.steeringAngle, R2);
    member("maximumSpeed", physics.maximumSpeed, R2);
    member("maximumBrake", physics.maximumBrake, R2);
    member("maximumTorque", physics.maximumTorque, R2);
    member("drivetrainMode", physics.drivetrainMode);
    member("gearShiftingThreshold", physics.gearShiftingThreshold, R3);
    member("clutchingThreshold", physics.clutchingThreshold, R3);
    member("counterSteering", physics.counterSteering);
    member("abs", physics.abs);
    member("esp", physics.esp);
    member("tcs", physics.tcs);
    member("steeringHelper", physics.steeringHelper);
    member("nos", physics.nos);
    member("turbo", physics.turbo);
    member("exhaustFlame", physics.exhaustFlame);
    member("revLimiter", physics.revLimiter);
}

// `parts` and `qmzLoadout` are the stored names of `upgrades` and `vehicleLoadout`; if a member is
// renamed, the text must stay.
void Members(RecordOf<UserDataVehicleTuning> auto& tuning, auto& member) {
    member("parts", tuning.upgrades);
    member("powertrain", tuning.powertrain);
    member("qmzLoadout", tuning.vehicleLoadout);
    member("physics", tuning.physics);
}

void Members(RecordOf<UserDataVehicleProfile> auto& profile, auto& member) {
    member("carId", profile.carId);
    member("carIndex", profile.carIndex);
    member("cosmetics", profile.cosmetics);
    member("tuning", profile.tuning);
}

void Members(RecordOf<UserDataMeta> auto& meta, auto& member) {
    member("schemaVersion", meta.schemaVersion);
    member("saveRevision", meta.saveRevision);
    member("createdAtUtc", meta.createdAtUtc);
    member("updatedAtUtc", meta.updatedAtUtc);
}

void Members(RecordOf<UserDataVehicleSelection> auto& selection, auto& member) {
    member("carId", selection.carId);
    member("carIndex", selection.carIndex);
}

void Members(RecordOf<UserDataPublicProfile> auto& profile, auto& member) {
    member("displayName", profile.displayName);
    member("hasConfirmedDisplayName", profile.hasConfirmedDisplayName);
    member("selectedVehicle", profile.selectedVehicle);
    member("vehicles", profile.vehicles);
}

// No entry uses `UnlessDefault`, so the keys are visited also while their fields are empty.
void Members(RecordOf<UserDataPrivateData> auto& data, auto& member) {
    member("relayUserId", data.relayUserId);
    member("stableLogin", data.stableLogin);
    member("currencies", data.currencies);
    member("ownedItems", data.ownedItems);
    member("progression", data.progression);
    member("stats", data.stats);
    member("flags", data.flags);
}

// The float map brings its own converter, because the precision depends on the name of the setting
// and not on the field.
void Members(RecordOf<UserDataLocalSettings> auto& settings, auto& member) {
    member("intValues", settings.intValues);
    member("floatValues", settings.floatValues, LocalSettingsFloatJsonConverter{});
    member("stringValues", settings.stringValues);
    member("boolValues", settings.boolValues);
}

}  // namespace QRX::UserData
