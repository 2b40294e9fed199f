/*
 * Stores and returns the look and the tuning of single vehicles. Each method reaches its record
 * through GetOrCreateVehicleProfile, so even a getter may add a profile for an id that had none.
 * Setters change that live record and then call MarkDirty; getters do not. Values that may be
 * absent are marked by a flag, a negative index or a missing map entry, and the getters turn these
 * into a fallback, an empty optional or a null pointer.
 */
#include <algorithm>

#include "engine/core/preferences.h"
#include "engine/scene/world.h"
#include "player_data/legacy_preferences.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

UserDataVehicleCosmetics& CosmeticsOf(std::string_view carId) {
    return UserDataService::GetOrCreateVehicleProfile(carId).cosmetics;
}

UserDataVehicleTuning& TuningOf(std::string_view carId) {
    return UserDataService::GetOrCreateVehicleProfile(carId).tuning;
}

}  // namespace

void UserDataService::SetWheelSetIndex(int wheelSetIndex, std::string_view carId) {
    CosmeticsOf(carId).wheelSetIndex = wheelSetIndex;
    // There is one legacy key for all vehicles, so it holds the wheel set that was written last,
    // whichever vehicle that was for.
    Prefs().SetInt(LegacyKeys::SavedWheels, wheelSetIndex);
    MarkDirty(false);
}

int UserDataService::GetWheelSetIndex(int fallback, std::string_view carId) {
    const int stored = CosmeticsOf(carId).wheelSetIndex;
    // Any negative index means that none was chosen; 0 is a real choice.
    return stored >= 0 ? stored : fallback;
}

void UserDataService::SetPaintFinish(std::string_view mode, float metallic, float smoothness,
                                     const Color& color, bool hasColor, std::string_view carId) {
    UserDataVehicleCosmetics& cosmetics = CosmeticsOf(carId);
    cosmetics.paintMode = mode;
    cosmetics.paintMetallic = metallic;
    cosmetics.paintSmoothness = smoothness;
    cosmetics.hasPaintColor = hasColor;
    // Without a color the old paintColor stays in the record, but hasPaintColor is now false, so
    // check the flag before using it.
    if (hasColor) cosmetics.paintColor = UserDataColor::FromEngineColor(color);
    MarkDirty(false);
}

void UserDataService::SetWheelColor(const Color& color, std::string_view carId) {
    UserDataVehicleCosmetics& cosmetics = CosmeticsOf(carId);
    cosmetics.wheelColor = UserDataColor::FromEngineColor(color);
    // The flag is what makes the color visible to TryGetWheelColor, which can thus tell a chosen
    // black from no choice.
    cosmetics.hasWheelColor = true;
    MarkDirty(false);
}

std::optional<Color> UserDataService::TryGetWheelColor(std::string_view carId) {
    const UserDataVehicleCosmetics& cosmetics = CosmeticsOf(carId);
    if (!cosmetics.hasWheelColor) return std::nullopt;
    return cosmetics.wheelColor.ToEngineColor();
}

void UserDataService::SetTint(std::string_view carId, float tint) {
    UserDataVehicleCosmetics& cosmetics = CosmeticsOf(carId);
    // Limits the value to 0 through 1, so 1.3 is stored as 1.
    cosmetics.tint = Clamp01(tint);
    cosmetics.hasTint = true;
    MarkDirty(false);
}

std::optional<float> UserDataService::TryGetTint(std::string_view carId) {
    const UserDataVehicleCosmetics& cosmetics = CosmeticsOf(carId);
    if (!cosmetics.hasTint) return std::nullopt;
    // Clamped again, since a value in the record need not have come through SetTint.
    return Clamp01(cosmetics.tint);
}

void UserDataService::SetPlate(std::string_view carId, std::string_view plateType, int styleIndex,
                               const Vec3& localPosition, const Vec3& localEulerAngles) {
    // The plate type is the map key, and an empty one is ignored here, in TryGetPlate and in
    // RemovePlate.
    if (plateType.empty()) return;
    // Replaces the whole entry of this type, so a vehicle has at most one plate per type. A style
    // of -1 becomes 0.
    CosmeticsOf(carId).plates[std::string(plateType)] = {
        .styleIndex = std::max(styleIndex, 0),
        .localPosition = UserDataVector3::FromEngineVector(localPosition),
        .localEulerAngles = UserDataVector3::FromEngineVector(localEulerAngles)};
    MarkDirty(false);
}

std::optional<UserDataPlateData> UserDataService::TryGetPlate(std::string_view carId,
                                                              std::string_view plateType) {
    if (plateType.empty()) return std::nullopt;
    // Gives a copy, so changing the result does not change the stored plate; use SetPlate for
    // that.
    return ValueAt(CosmeticsOf(carId).plates, plateType);
}

void UserDataService::RemovePlate(std::string_view carId, std::string_view plateType) {
    if (plateType.empty()) return;
    // erase returns 0 when there was no such plate, and the document is then not marked as
    // changed.
    if (CosmeticsOf(carId).plates.erase(std::string(plateType)) > 0) MarkDirty(false);
}

void UserDataService::SetTuningPart(std::string_view carId, std::string_view slotName,
                                    int variantIndex) {
    if (slotName.empty()) return;
    // The variant is stored as given, negative ones included. Only a slot that was never set reads
    // as empty in TryGetTuningPart.
    CosmeticsOf(carId).bodyPartVariants[std::string(slotName)] = variantIndex;
    MarkDirty(false);
}

std::optional<int> UserDataService::TryGetTuningPart(std::string_view carId,
                                                     std::string_view slotName) {
    if (slotName.empty()) return std::nullopt;
    return ValueAt(CosmeticsOf(carId).bodyPartVariants, slotName);
}

void UserDataService::SetVehicleLoadout(std::string_view carId,
                                        const UserDataVehicleLoadout& loadout) {
    UserDataVehicleProfile& profile = GetOrCreateVehicleProfile(carId);
    profile.tuning.vehicleLoadout = loadout;
    // Must follow the copy, which brings along the caller's own flag; TryGetVehicleLoadout would
    // hide the loadout if that was false.
    profile.tuning.vehicleLoadout.hasLoadout = true;
    // The loadout's wheel and paint are copied to the cosmetics too, so that both records agree. A
    // negative wheel or a paint with zero alpha means that the loadout has none, and the cosmetics
    // keep what they had. The wheel goes to upgradeWheelIndex, not to the wheelSetIndex that
    // SetWheelSetIndex writes.
    if (loadout.wheel >= 0) profile.cosmetics.upgradeWheelIndex = loadout.wheel;
    if (loadout.paint.a > 0.0f) {
        profile.cosmetics.hasPaintColor = true;
        profile.cosmetics.paintColor = loadout.paint;
    }
    MarkDirty(false);
}

UserDataVehicleLoadout* UserDataService::TryGetVehicleLoadout(std::string_view carId) {
    UserDataVehicleLoadout& loadout = TuningOf(carId).vehicleLoadout;
    // Points into the live profile, so writes through it change the document without a call to
    // MarkDirty.
    return loadout.hasLoadout ? &loadout : nullptr;
}

UserDataPowertrainTuning& UserDataService::GetPowertrainTuning(std::string_view carId) {
    // Also a live reference, and one without a presence flag: a vehicle that was never tuned gives
    // the values its profile started with.
    return TuningOf(carId).powertrain;
}

void UserDataService::SetPowertrainTuning(std::string_view carId,
                                          const UserDataPowertrainTuning& tuning) {
    TuningOf(carId).powertrain = tuning;
    MarkDirty(false);
}

void UserDataService::SetPhysicsTuning(std::string_view carId,
                                       const UserDataPhysicsTuning& tuning) {
    UserDataPhysicsTuning& stored = TuningOf(carId).physics;
    stored = tuning;
    // Set after the copy for the same reason as hasLoadout: the caller's flag may be false.
    stored.hasValues = true;
    MarkDirty(false);
}

UserDataPhysicsTuning* UserDataService::TryGetPhysicsTuning(std::string_view carId) {
    UserDataPhysicsTuning& physics = TuningOf(carId).physics;
    return physics.hasValues ? &physics : nullptr;
}

}  // namespace QRX::UserData
