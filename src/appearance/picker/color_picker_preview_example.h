#pragma once

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class CarPaintManager;
class Traxvel_CarControllerV3;
class VehicleColorPicker;

/// Makes the picker beside it the body picker ("Car") or the wheel picker ("Wheel") of the car
/// being painted, by the name of its object: it shows the car's colour and paints what is picked.
class ColorPickerPreviewExample final : public engine::Component {
public:
    bool paletteGetStartingColorFromMaterial = false;
    engine::Ref<VehicleColorPicker> paletteZmw;
    engine::MaterialPtr paletteMaterial;  ///< a wheel picker's: the wheel paint of its car
    bool paletteIsBodyPicker = false, paletteIsWheelPicker = false;
    bool paletteStarted = false;

    static ColorPickerPreviewExample* paletteBodyPicker();
    static ColorPickerPreviewExample* paletteWheelPicker();
    static CarPaintManager* paletteActivePaintManager();

    /// By the name alone, so it can be read of a template that never woke.
    bool paletteIsWheelPickerValue() const;
    /// The car's paint becomes the one both pickers show and paint.
    static void BindVehicle(Traxvel_CarControllerV3* vehicle,
                            const engine::MaterialPtr& wheelMaterial);
    void RefreshFromActiveVehicle();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnChangeColor(const engine::Color& color);

    engine::Subscription colorChanged;
};

}  // namespace Tarmavion
