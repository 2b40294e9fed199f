/*
 * Holds one career record per run and carries it between the preferences and its users.
 * ResetSession has to come first: it samples whether the device holds a save, and the first Read
 * uses that answer to tell a returning player from a new one. Read gives out a reference into the
 * cache, so a change outlasts the run only after Write.
 */
#include "career/record/career_save.h"

#include <optional>

#include "career/record/career_rewards.h"
#include "engine/core/preferences.h"
#include "engine/scene/per_run.h"
#include "engine/scene/world.h"
#include "player_data/document/user_data_values.h"
#include "player_data/legacy_preferences.h"
#include "shell/menus/popups.h"

namespace Tarmavion::Career::CareerSave {
namespace {

struct State {
    std::optional<CareerProgress> progress;
    bool hadGameSaveAtLaunch = false;
};

State& Session() {
    return engine::PerRun<State>();
}

bool AnySaveOnDevice(const engine::Preferences& prefs) {
    using namespace QRX::UserData;
    return prefs.Has(PreferenceKey) || prefs.Has(UserDataConstants::PrefsKey) ||
           prefs.GetInt(FirstTimeLaunch::FirstLaunchKey) == 1 ||
           prefs.Has(LegacyKeys::SelectedVehicle) || prefs.Has(LegacyKeys::SavedCar) ||
           prefs.Has(LegacyKeys::SavedWheels);
}

}  // namespace

void ResetSession() {
    State& state = Session();
    // Destroys the cached record, so a reference taken from Read earlier must not be used after
    // this.
    state.progress.reset();
    state.hadGameSaveAtLaunch = AnySaveOnDevice(engine::Prefs());
}

bool HadGameSaveAtLaunch() {
    return Session().hadGameSaveAtLaunch;
}

CareerProgress& Read() {
    State& state = Session();
    if (state.progress) return *state.progress;

    const std::string json = engine::Prefs().GetString(PreferenceKey);
    state.progress = LoadProgress(json, state.hadGameSaveAtLaunch);
    // A record lost with a receipt counter already past it would let the next jobs pay nothing.
    if (!state.progress->rewardPending) CareerRewards::CatchUpWithReceipts(*state.progress);
    // Text that could not be read stays stored until a later Write. Write finds the record cached
    // above, so it does not load again.
    if (state.progress->introduced && json.empty()) Write();
    return *state.progress;
}

void Write() {
    const State& state = Session();
    if (!state.progress) return;
    engine::Preferences& prefs = engine::Prefs();
    prefs.SetString(PreferenceKey, WriteProgress(*state.progress));
    prefs.Flush();
}

}  // namespace Tarmavion::Career::CareerSave
