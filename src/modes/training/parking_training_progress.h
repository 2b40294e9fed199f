#pragma once

#include <array>

// What parking training keeps between runs: the launch that the menu asked for, and the levels
// completed and their best stars in the preferences.

namespace Tarmavion::ParkingTrainingProgress {

inline constexpr const char* ProgressKey = "Tarmavion.ParkingTraining.Completed.v3";
inline constexpr const char* RatingKey = "Tarmavion.ParkingTraining.Rating.v3.";
inline constexpr const char* ProgressKeyV2 = "Tarmavion.ParkingTraining.Completed.v2";
inline constexpr const char* RatingKeyV2 = "Tarmavion.ParkingTraining.Rating.v2.";
inline constexpr int CountV2 = 20;
/// Levels of the older set that the current one replaced; their stars are not carried over.
inline constexpr std::array<int, 6> ReplacedInV3{2, 10, 11, 12, 13, 14};

/// Asks for a run of level `index` in the city. Ignored while a scene loads.
void LaunchCity(int index);
/// A training launch is pending or running: the career, free roam and the spawner stand down.
bool CitySessionRequested();
int RequestedMission();
/// Forgets the launch. Also at start-up and when the main menu loads.
void ClearRequest();

/// Levels completed in order, 0 to `count`.
int CompletedMissions(int count);
/// The best stars of a level, 0 to 3.
int BestRating(int index);
/// Records a completed count and a level's best stars; saves the preferences.
void StoreCompleted(int completed);
void StoreRating(int index, int rating);
/// Carries older progress over, once a run, before anything reads it.
void MigrateProgress();

}  // namespace Tarmavion::ParkingTrainingProgress
