#pragma once

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/template.h"

namespace Tarmavion::Content {

/// The looks of a car with nobody in it. A driver sits down only once he is animated, so in a still
/// copy he would stand up through the roof.
std::unique_ptr<engine::Object> CopyEmptyCar(const engine::Object& car);

/// A picture of a car, taken in a studio made beside `near` for the moment.
engine::TexturePtr PhotographCar(const engine::Template& car, engine::Object& near,
                                 engine::Color background);

/// Fills the image on its object with a picture of a car, taken when it is first shown.
class CarPortrait final : public engine::Component {
public:
    static constexpr int Width = 400, Height = 200;  ///< pixels

    engine::TemplatePtr car;
    engine::Color background;

private:
    void OnStart() override;
};

}  // namespace Tarmavion::Content
