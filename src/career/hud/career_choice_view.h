#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Career {

/// One choice row of the career's panel: a text, or a car's picture with its description.
class CareerChoiceView final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Label> label;
    engine::Ref<engine::ui::Image> thumbnail;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Label> detail;      ///< optional
    engine::Ref<engine::Object> selectionMark;  ///< optional
    engine::Ref<engine::Object> leadingAccent;  ///< optional
    engine::Ref<engine::ui::Image> chevron;     ///< optional

    void Show(std::string_view text, engine::ui::SpritePtr picture, bool selected,
              std::string_view description);
    void Hide();
};

}  // namespace Tarmavion::Career
