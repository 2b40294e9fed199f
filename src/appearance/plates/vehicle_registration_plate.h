#pragma once

#include <string>
#include <vector>

#include "appearance/plates/vehicle_registration_styles.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/ui/text/label.h"

namespace Tarmavion {

/// One registration plate of a car: it remembers the stock number it was made with and shows a
/// registration in its country's style. The template is made in the Russian style.
class VehicleRegistrationPlate final : public engine::Component {
public:
    using Country = VehicleRegistrationCountry;

    engine::Ref<engine::ui::Label> number, region;
    /// What shows of the plate; the first carries the face.
    std::vector<engine::Ref<engine::Renderer>> surfaces;
    RegistrationStylesPtr styles;
    engine::Ref<engine::MeshRenderer> faceMesh;

    /// Takes the stock texts, and whether the plate faces the way the car does.
    void Bind(const engine::Object& vehicle);
    /// Empty texts are the stock ones. A hidden plate keeps its texts.
    void Apply(Country country, std::string_view value, std::string_view area, bool visible);

    /// A decorative plate stands in this one's place: it is not drawn, whatever the registration
    /// says, until the decorative plate goes.
    void SetCovered(bool covered);
    bool IsCovered() const { return covered; }

    bool IsFront() const { return isFront; }
    const std::string& StockNumber() const { return stockNumber; }
    const std::string& StockRegion() const { return stockRegion; }
    Country DisplayedCountry() const { return displayedCountry; }

private:
    void ShowStyle(Country country);
    void ShowSurfaces();

    Country displayedCountry = Country::Russia;
    bool isFront = false;
    bool shown = true;  ///< as the registration has it
    bool covered = false;
    std::string stockNumber, stockRegion;
    std::string mainText, areaText;  // kept, so that a repeat builds no string
};

}  // namespace Tarmavion
