#pragma once

#include "engine/ui/graphics/graphic.h"

namespace Tarmavion {

/// The plates and pictograms of the on-foot HUD.
class VehicleAccessGraphic final : public engine::ui::Graphic {
public:
    enum class Shape {
        Panel,
        Jump,
        Run,
        Door,
        Swipe,
        EnterVehicle,
        ExitVehicle,
        ActiveRing,
        Garage,
        Crouch,
        Stand,
        Drone
    };

    float cornerRadius = 24.0f;  ///< of a panel

    void SetShape(Shape value);

private:
    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;

    Shape shape = Shape::Panel;
};

}  // namespace Tarmavion
