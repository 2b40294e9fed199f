/*
 * Sends a place to the builder for its feature, and gives the builders two shared ways to cover
 * ground, a paved plot and a painted line, both at the height `Topping`.
 */
#include "procedural/city/features/features.h"

namespace Tarmavion::Content::City {

void Site::Pave(Surface surface, Color color) const {
    Fill(model.Ground(surface, color), Rectangle(Size()), Topping);
}

// The line has the same height as the paving but goes into the model's markings, apart from the
// ground meshes.
void Site::PaintLine(const Path& path, float width, Color color) const {
    Ribbon(model.markings.Paint(color), path, width, Topping);
}

void BuildFeature(const Site& site) {
    // The place must have a feature, which AddFeatures checks before it calls. A new value of
    // `Feature` needs a case here, or its plot stays empty.
    switch (*site.place.feature) {
        case Feature::Monument: return BuildMonument(site);
        case Feature::Cathedral: return BuildCathedral(site);
        case Feature::Market: return BuildMarket(site);
        case Feature::Gardens: return BuildGardens(site);
        case Feature::Walk: return BuildWalk(site);
        case Feature::Hill: return BuildHill(site);
        case Feature::Lighthouse: return BuildLighthouse(site);
        case Feature::CarPark: return BuildCarPark(site);
        case Feature::PetrolStation: return BuildPetrolStation(site);
        case Feature::Garage: return BuildGarage(site);
        case Feature::BuildingSite: return BuildBuildingSite(site);
        case Feature::ContainerYard: return BuildContainerYard(site);
        case Feature::TankFarm: return BuildTankFarm(site);
        case Feature::Dock: return BuildDock(site);
        case Feature::Quarry: return BuildQuarry(site);
        case Feature::DragStrip: return BuildDragStrip(site);
        case Feature::TestLot: return BuildTestLot(site);
        case Feature::DriftPad: return BuildDriftPad(site);
        case Feature::Paddock: return BuildPaddock(site);
        case Feature::Ramp: return BuildRamp(site);
        case Feature::Gantry: return BuildGantry(site);
        case Feature::Billboard: return BuildBillboard(site);
    }
}

}  // namespace Tarmavion::Content::City
