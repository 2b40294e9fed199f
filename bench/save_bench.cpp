/*
 * Times the saving of player data, both to an in-memory store and to an SQLite file, and the
 * flushing of a single setting. The two full saves share one routine that takes the store by
 * reference, so they differ only in where the data goes.
 */
#include <benchmark/benchmark.h>

#include "engine/core/sqlite_preferences.h"
#include "engine/scene/world.h"
#include "player_data/user_data_service.h"
#include "support/temp_folder.h"

namespace {

using namespace engine;
using namespace QRX::UserData;

// Gives each car paint, two plates and tuning under its own id, so the saved data grows with the
// count.
void CustomizeCars(int count) {
    for (int index = 0; index < count; ++index) {
        const std::string id = MakeVehicleId(index);
        UserDataService::SetPaintFinish("Metallic", 0.8f, 0.65f, {0.7f, 0.1f, 0.15f}, true, id);
        UserDataService::SetPlate(id, "Front", 1, {0.0f, 0.3512f, 2.1234f}, {0.0f, 180.0f, 0.0f});
        UserDataService::SetPlate(id, "Rear", 1, {0.0f, 0.6543f, -2.2345f}, {});
        UserDataService::SetPowertrainTuning(
            id, {.torque = 420.5f, .ratios = {4.35f, 2.5f, 1.66f, 1.23f, 1.0f, 0.85f}});
    }
}

void SaveRepeatedly(benchmark::State& state, Preferences& preferences) {
    ManualClock clock;
    // The UserDataService calls take no store argument, so the World holding `preferences` is set
    // up before them.
    World world({clock, preferences});
    CustomizeCars(30);
    // Nothing changes between iterations, so each one saves the same progress.
    for (auto _ : state) UserDataService::SavePrivateProgress();
    state.counters["bytes"] = preferences.GetString(UserDataConstants::PrefsKey).size();
}

void SaveThirtyCarsInMemory(benchmark::State& state) {
    Preferences preferences;
    SaveRepeatedly(state, preferences);
}
BENCHMARK(SaveThirtyCarsInMemory)->Unit(benchmark::kMillisecond);

void SaveThirtyCarsToDisk(benchmark::State& state) {
    // Declared before the database so that it is destroyed after it: the store closes before its
    // folder goes.
    const support::TempFolder folder;
    SqlitePreferences preferences(folder.Path() / "preferences.db");
    SaveRepeatedly(state, preferences);
}
BENCHMARK(SaveThirtyCarsToDisk)->Unit(benchmark::kMillisecond);

/// A slider or a switch: one small value, written and waited for. The game makes a few a minute.
void FlushOneSettingToDisk(benchmark::State& state) {
    const support::TempFolder folder;
    SqlitePreferences preferences(folder.Path() / "preferences.db");
    int value = 0;
    for (auto _ : state) {
        // Counting up makes each value differ from the last, so no iteration stores an unchanged
        // setting.
        preferences.SetInt("GraphicsQuality", ++value);
        preferences.Flush();
    }
}
BENCHMARK(FlushOneSettingToDisk)->Unit(benchmark::kMillisecond);

}  // namespace
