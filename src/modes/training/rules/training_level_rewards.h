#pragma once

// The pay of a training level. Crediting the wallet (`Credit`, `Grant`) is the player data's;
// these are the amounts that both training modes and the career's parking job pay.

namespace Tarmavion::TrainingLevelRewards {

/// `perStar` for each star up to three, doubled from the eighth level on; 0 for no star or no
/// level. Never more than an int holds.
int Calculate(int levelIndex, int stars, int perStar);

/// 1000 a star.
int ParkingCoins(int levelIndex, int stars);

/// 500 a star.
int CrushCoins(int levelIndex, int stars);

}  // namespace Tarmavion::TrainingLevelRewards
