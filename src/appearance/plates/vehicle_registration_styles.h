#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_fwd.h"
#include "engine/ui/text/text_style.h"
#include "player_data/document/vehicle_profile.h"

namespace engine::ui {
class Label;
}

namespace Tarmavion {

/// How the registration plates of each country look: the face, its mesh, the typeface, and where
/// the number and the region sit on a car's plate and on the garage's preview.
struct VehicleRegistrationStyles {
    static constexpr std::string_view ResourcePath = "Plates/RegistrationStyles";

    /// Where one label of a plate goes. On a car the units are metres.
    struct LabelLayout {
        engine::Vec3 position{0.0f};  ///< anchored; z is the label's own depth
        engine::Vec2 size{0.0f};
        engine::Vec3 scale{1.0f};
        float fontSize = 1.0f;

        void Apply(engine::ui::Label& label, engine::ui::FontFace font) const;
    };

    struct Style {
        engine::MaterialPtr face;
        engine::MeshPtr mesh;
        engine::ui::FontFace font = engine::ui::FontFace::Bold;
        LabelLayout worldNumber, worldRegion;
        LabelLayout previewNumber, previewRegion;
    };

    /// By country.
    std::array<Style, 4> styles;

    /// Null for a country that does not exist.
    const Style* Get(VehicleRegistrationCountry country) const;
    /// The two texts of a plate. A number of five characters or more is laid out as the country
    /// writes it; shorter ones are shown as they are.
    static void FormatText(VehicleRegistrationCountry country, std::string_view number,
                           std::string_view area, std::string& mainText, std::string& areaText);
};

using RegistrationStylesPtr = std::shared_ptr<const VehicleRegistrationStyles>;

}  // namespace Tarmavion
