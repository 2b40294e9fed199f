#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/template.h"
#include "player_data/document/vehicle_profile.h"

namespace Tarmavion::Content {

/// The looks of a car with nobody in it. A driver sits down only once he is animated, so in a still
/// copy he would stand up through the roof.
std::unique_ptr<engine::Object> CopyEmptyCar(const engine::Object& car);

/// A picture of a car, taken in a studio made beside `near` for the moment; with `paint`, in the
/// body and rim paint that the player gave it.
engine::TexturePtr PhotographCar(const engine::Template& car, engine::Object& near,
                                 engine::Color background,
                                 const QRX::UserData::UserDataVehicleCosmetics* paint = nullptr);

/// Fills the image on its object with a picture of a car in its saved paint, taken when it is
/// first shown and again when it is shown after a repaint.
class CarPortrait final : public engine::Component {
public:
    static constexpr int Width = 400, Height = 200;  ///< pixels

    engine::TemplatePtr car;
    int rosterIndex = -1;  ///< whose saved paint it wears; -1 for the factory's
    engine::Color background;

private:
    void OnStart() override;
    void OnEnable() override;

    /// The saved paint of the car, or null while it has none.
    const QRX::UserData::UserDataVehicleCosmetics* SavedPaint() const;
    void Take();

    bool taken = false;
    std::optional<QRX::UserData::UserDataVehicleCosmetics> pictured;
};

}  // namespace Tarmavion::Content
