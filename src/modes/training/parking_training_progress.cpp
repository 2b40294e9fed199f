/*
 * Keeps two kinds of state: a pending launch in one per-run object, and progress in the
 * preferences. A launch stores its level before the city starts loading, so the arriving scene can
 * read it, and it lasts until cleared. Both progress getters first carry older progress over and
 * clamp what they read, while the two store functions write their argument as given.
 */
#include "modes/training/parking_training_progress.h"

#include <algorithm>
#include <string>

#include "engine/scene/per_run.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"
#include "shell/scenes/scene_names.h"
#include "shell/scenes/scene_transition.h"

namespace Tarmavion {

namespace {

struct LaunchState {
    bool requested = false;
    int mission = 0;
    bool migrated = false;
    engine::Subscription menuWatch;
};

LaunchState& State() {
    return engine::PerRun<LaunchState>();
}

std::string Indexed(const char* key, int index) {
    return key + std::to_string(index);
}

void Save() {
    engine::Prefs().Flush();
}

}  // namespace

void ParkingTrainingProgress::LaunchCity(int index) {
    if (TarmavionSceneTransition::IsLoading()) return;
    LaunchState& state = State();
    state.mission = index;
    state.requested = true;
    // Coming back to the main menu ends the request, so a later visit to the city is not taken for
    // training.
    state.menuWatch = engine::Scenes::OnLoaded().Subscribe([](engine::Scene& scene) {
        if (scene.Name() == SceneNames::MainMenu) ClearRequest();
    });
    // A load that is refused would otherwise leave the request standing with no city to use it up.
    if (!TarmavionSceneTransition::Load(SceneNames::City)) ClearRequest();
}

bool ParkingTrainingProgress::CitySessionRequested() {
    return State().requested;
}

int ParkingTrainingProgress::RequestedMission() {
    return State().mission;
}

void ParkingTrainingProgress::ClearRequest() {
    LaunchState& state = State();
    state.requested = false;
    state.mission = 0;
    state.migrated = false;
    state.menuWatch = {};
}

void ParkingTrainingProgress::MigrateProgress() {
    LaunchState& state = State();
    if (std::exchange(state.migrated, true)) return;
    engine::Preferences& prefs = engine::Prefs();
    // An existing current count means there is nothing to carry over, so newer progress is not
    // overwritten.
    if (prefs.Has(ProgressKey) || !prefs.Has(ProgressKeyV2)) return;
    for (int index = 0; index < CountV2; ++index) {
        if (std::ranges::find(ReplacedInV3, index) != ReplacedInV3.end()) continue;
        const int rating = prefs.GetInt(Indexed(RatingKeyV2, index), 0);
        if (rating > 0) prefs.SetInt(Indexed(RatingKey, index), rating);
    }
    // The count still includes the replaced levels: a stored 14 stays 14, though levels 2 and 10
    // to 13 then show no stars.
    prefs.SetInt(ProgressKey, std::clamp(prefs.GetInt(ProgressKeyV2, 0), 0, CountV2));
    Save();
}

int ParkingTrainingProgress::CompletedMissions(int count) {
    MigrateProgress();
    return std::clamp(engine::Prefs().GetInt(ProgressKey, 0), 0, std::max(count, 0));
}

int ParkingTrainingProgress::BestRating(int index) {
    MigrateProgress();
    return std::clamp(engine::Prefs().GetInt(Indexed(RatingKey, index), 0), 0, 3);
}

void ParkingTrainingProgress::StoreCompleted(int completed) {
    engine::Prefs().SetInt(ProgressKey, completed);
    Save();
}

// Overwrites without comparing, so the caller must pass the better of the old and new rating.
void ParkingTrainingProgress::StoreRating(int index, int rating) {
    engine::Prefs().SetInt(Indexed(RatingKey, index), rating);
    Save();
}

}  // namespace Tarmavion
