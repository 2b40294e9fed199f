/*
 * Keeps the document's text as one string preference. Saving and deleting flush at once, while
 * setting a copy aside does not.
 */
#include "player_data/user_data_store.h"

#include "engine/core/preferences.h"
#include "engine/scene/world.h"

namespace QRX::UserData {

using namespace engine;

bool PrefsUserDataStore::HasData() const {
    return Prefs().Has(key);
}

std::string PrefsUserDataStore::LoadJson() const {
    return Prefs().GetString(key);
}

bool PrefsUserDataStore::SaveJson(std::string json) {
    Prefs().SetString(key, std::move(json));
    return Prefs().Flush();
}

void PrefsUserDataStore::SetAside() {
    std::string sibling;
    // The empty name forces the first pass. If number 1 is taken, the loop tries 2, and so on, so
    // earlier copies survive.
    for (int number = 1; sibling.empty() || Prefs().Has(sibling); ++number) {
        sibling = key + ".unreadable-" + std::to_string(number);
    }
    const Preferences::Value* stored = Prefs().Find(key);
    Prefs().Set(sibling, stored ? *stored : Preferences::Value(std::string()));
}

void PrefsUserDataStore::Delete() {
    Prefs().Delete(key);
    Prefs().Flush();
}

}  // namespace QRX::UserData
