/*
 * Reads and writes small settings by key, with one map per type in the current document and the
 * preferences as a second source. A getter prefers the document, then the preferences, then the
 * caller's fallback. A setter writes the document, copies to the preferences only when mirror is
 * set, and then calls MarkDirty. Booleans can also be found among the integers, so their two
 * methods touch both maps.
 */
#include "engine/core/preferences.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;

namespace {

UserDataLocalSettings& Settings() {
    return UserDataService::Current().localSettings;
}

}  // namespace

int UserDataService::GetLocalInt(std::string_view key, int fallback) {
    // The argument of value_or is evaluated first, so the preferences are read even when the
    // document has the key.
    return ValueAt(Settings().intValues, key).value_or(Prefs().GetInt(key, fallback));
}

void UserDataService::SetLocalInt(std::string_view key, int value, bool mirror) {
    Settings().intValues[std::string(key)] = value;
    if (mirror) Prefs().SetInt(key, value);
    MarkDirty(false);
}

float UserDataService::GetLocalFloat(std::string_view key, float fallback) {
    return ValueAt(Settings().floatValues, key).value_or(Prefs().GetFloat(key, fallback));
}

void UserDataService::SetLocalFloat(std::string_view key, float value, bool mirror) {
    Settings().floatValues[std::string(key)] = value;
    if (mirror) Prefs().SetFloat(key, value);
    MarkDirty(false);
}

std::string UserDataService::GetLocalString(std::string_view key, std::string fallback) {
    return ValueAt(Settings().stringValues, key)
        .value_or(Prefs().GetString(key, std::move(fallback)));
}

void UserDataService::SetLocalString(std::string_view key, std::string value, bool mirror) {
    // Copied here, because the mirror below moves from value.
    Settings().stringValues[std::string(key)] = value;
    if (mirror) Prefs().SetString(key, std::move(value));
    MarkDirty(false);
}

bool UserDataService::GetLocalBool(std::string_view key, bool fallback) {
    if (const auto stored = ValueAt(Settings().boolValues, key)) return *stored;
    // Reached only without a boolean entry. A document integer of 2 counts as true, while a
    // preference must be exactly 1.
    if (const auto storedAsInt = ValueAt(Settings().intValues, key)) return *storedAsInt != 0;
    return Prefs().GetInt(key, fallback ? 1 : 0) == 1;
}

void UserDataService::SetLocalBool(std::string_view key, bool value, bool mirror) {
    Settings().boolValues[std::string(key)] = value;
    // Drops the integer form of the setting, so that one key does not hold two answers in the
    // document.
    Settings().intValues.erase(std::string(key));
    if (mirror) Prefs().SetInt(key, value ? 1 : 0);
    MarkDirty(false);
}

}  // namespace QRX::UserData
