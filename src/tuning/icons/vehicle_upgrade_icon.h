#pragma once

#include "engine/ui/graphics/graphic.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion {

/// The line pictogram of one performance part in the upgrade shop, with a padlock when the part
/// cannot be bought yet. It keeps square in any box; its colour tints every stroke.
class VehicleUpgradeIcon final : public engine::ui::Graphic {
public:
    VehicleUpgradePart Part() const { return part; }
    void SetPart(VehicleUpgradePart value);
    bool Locked() const { return locked; }
    void SetLocked(bool value);

    /// The square drawn in at the last rebuild.
    const engine::Rect& Bounds() const { return bounds; }

private:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;

    VehicleUpgradePart part = VehicleUpgradePart::Engine;
    bool locked = false;
    engine::Rect bounds;
};

}  // namespace Tarmavion
