#pragma once

#include "procedural/city/kit/model.h"
#include "procedural/city/plan/plan.h"

/// What stands on the plan's places. Each builder works in the axes of its plot, whose middle is
/// the origin and whose front is toward +z.
namespace Tarmavion::Content::City {

/// Metres by which a place's own ground lies above that of its block.
inline constexpr float Topping = 0.025f;

struct Site {
    Model& model;
    const Place& place;
    engine::Random& random;

    Vec2 Size() const { return place.plot.size; }
    /// Covers the whole plot.
    void Pave(Surface surface, Color color) const;
    /// Paint for the ground that `Pave` lays, or for a block's own.
    void PaintLine(const Path& path, float width, Color color = Palette::White) const;
};

void BuildFeature(const Site& site);

// landmarks.cpp
void BuildMonument(const Site& site);
void BuildCathedral(const Site& site);
void BuildMarket(const Site& site);
void BuildGardens(const Site& site);
void BuildWalk(const Site& site);
void BuildHill(const Site& site);
void BuildLighthouse(const Site& site);

// roadside.cpp
void BuildCarPark(const Site& site);
void BuildPetrolStation(const Site& site);
void BuildGarage(const Site& site);
void BuildGantry(const Site& site);
void BuildBillboard(const Site& site);

// works.cpp
void BuildBuildingSite(const Site& site);
void BuildContainerYard(const Site& site);
void BuildTankFarm(const Site& site);
void BuildDock(const Site& site);
void BuildQuarry(const Site& site);

// motor_park.cpp
void BuildDragStrip(const Site& site);
void BuildTestLot(const Site& site);
void BuildDriftPad(const Site& site);
void BuildPaddock(const Site& site);
void BuildRamp(const Site& site);

}  // namespace Tarmavion::Content::City
