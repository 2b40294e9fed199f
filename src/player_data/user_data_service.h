#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "player_data/document/user_data_document.h"
#include "player_data/user_data_store.h"

namespace engine {
class Object;
}

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace QRX::UserData {

/// Owns the one player document of the run: loads it on first use, counts and announces every
/// change, and saves it.
///
/// Every setter records its change and asks for a deferred save. Code that edits the records
/// directly ends with `SavePrivateProgress` or `SavePrivateProgressSoon`. A reference into the
/// document stays good for the whole run. Wherever a car id is taken, a blank one is the selected
/// car, and an unknown one gets a new profile.
class UserDataService {
public:
    /// Raised for every change, before it is saved.
    static inline engine::Signal<UserDataDocument&> Changed;

    // Loading and saving

    /// Loads the stored document, or else makes one from the older preferences and saves it.
    static void EnsureLoaded();
    static UserDataDocument& Current();
    /// Whether the store held anything when the document was loaded, readable or not.
    static bool LoadedFromCentralStore();
    /// Null is the game's preferences. Without `reload` the document moves to the new store.
    static void SetStore(std::unique_ptr<IUserDataStore> newStore, bool reload);

    /// Writes the document, changed or not. A failure is logged, gives false and is tried again.
    static bool SaveNow();
    /// Records a direct change and writes it at once: for money and all that it buys.
    static void SavePrivateProgress();
    /// Records a direct change, to be written once the changes pause.
    static void SavePrivateProgressSoon();

    static std::string ExportCloudJson(bool includeLocalSettings);
    /// Replaces the document unless the incoming one is unreadable or older.
    static bool TryImportCloudJson(std::string_view json);
    /// The document as indented JSON, for diagnostics.
    static std::string GetRawJson();

    // Identity

    static std::string GetDisplayName(std::string_view fallback = {});
    static void SetDisplayName(std::string_view displayName, bool confirmed);
    static bool HasConfirmedDisplayName();
    /// This device's login name at the relay; it never changes once made.
    static std::string GetOrCreateStableLogin();
    static int GetRelayUserId();
    static void SetRelayUserId(int relayUserId);

    // Cars

    static std::string MakeVehicleId(int carIndex) { return UserData::MakeVehicleId(carIndex); }
    static int GetSelectedVehicleIndex(int fallback = 0);
    static std::string GetSelectedVehicleId();
    /// A blank id is made from the index. The mirror also writes the older preferences.
    static void SetSelectedVehicle(int carIndex, std::string_view carId, bool mirrorLegacyKeys);
    static UserDataVehicleProfile& GetCurrentVehicleProfile();
    /// Records no change: a profile made here is saved with the next one.
    static UserDataVehicleProfile& GetOrCreateVehicleProfile(std::string_view carId,
                                                             int carIndex = -1);

    /// Gives a car's place in the vehicle roster, or -1.
    using RosterLookup = std::function<int(const Tarmavion::Traxvel_CarControllerV3&)>;
    /// Start-up: tells `ResolveVehicleId` how to consult the roster.
    static void SetRosterLookup(RosterLookup lookup);
    /// The id of the car that `owner` belongs to or holds: its `CarID`, else its place in the
    /// roster, else the selected car's.
    static std::string ResolveVehicleId(engine::Object* owner, int fallbackIndex = -1);

    // A car's appearance

    static void SetWheelSetIndex(int wheelSetIndex, std::string_view carId = {});
    static int GetWheelSetIndex(int fallback, std::string_view carId = {});
    /// Without `hasColor` the stored colour stays, but is no longer in force.
    static void SetPaintFinish(std::string_view mode, float metallic, float smoothness,
                               const engine::Color& color, bool hasColor,
                               std::string_view carId = {});
    static void SetWheelColor(const engine::Color& color, std::string_view carId = {});
    static std::optional<engine::Color> TryGetWheelColor(std::string_view carId = {});
    /// The tint is kept within 0..1.
    static void SetTint(std::string_view carId, float tint);
    static std::optional<float> TryGetTint(std::string_view carId);
    static void SetPlate(std::string_view carId, std::string_view plateType, int styleIndex,
                         const engine::Vec3& localPosition, const engine::Vec3& localEulerAngles);
    static std::optional<UserDataPlateData> TryGetPlate(std::string_view carId,
                                                        std::string_view plateType);
    static void RemovePlate(std::string_view carId, std::string_view plateType);
    static void SetTuningPart(std::string_view carId, std::string_view slotName, int variantIndex);
    static std::optional<int> TryGetTuningPart(std::string_view carId, std::string_view slotName);

    // A car's tuning. The getters give the live record; a `TryGet` is null until one was set.

    /// The loadout's wheel and paint, when it has them, also become the car's appearance.
    static void SetVehicleLoadout(std::string_view carId, const UserDataVehicleLoadout& loadout);
    static UserDataVehicleLoadout* TryGetVehicleLoadout(std::string_view carId);
    static UserDataPowertrainTuning& GetPowertrainTuning(std::string_view carId);
    static void SetPowertrainTuning(std::string_view carId, const UserDataPowertrainTuning& tuning);
    static void SetPhysicsTuning(std::string_view carId, const UserDataPhysicsTuning& tuning);
    static UserDataPhysicsTuning* TryGetPhysicsTuning(std::string_view carId);

    // This device's settings. One that the document lacks is read from the plain preference of the
    // same key, and `mirror` writes that preference too.

    static int GetLocalInt(std::string_view key, int fallback = 0);
    static void SetLocalInt(std::string_view key, int value, bool mirror = false);
    static float GetLocalFloat(std::string_view key, float fallback = 0.0f);
    static void SetLocalFloat(std::string_view key, float value, bool mirror = false);
    static std::string GetLocalString(std::string_view key, std::string fallback = {});
    static void SetLocalString(std::string_view key, std::string value, bool mirror = false);
    static bool GetLocalBool(std::string_view key, bool fallback = false);
    static void SetLocalBool(std::string_view key, bool value, bool mirror = false);

private:
    static void MarkDirty(bool immediate);
};

}  // namespace QRX::UserData
