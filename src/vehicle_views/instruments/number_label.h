#pragma once

#include <optional>
#include <string>

#include "engine/ui/text/label.h"

namespace Tarmavion {

/// A label, which may be missing, whose text is made anew only when its number changes.
struct NumberLabel {
    engine::Ref<engine::ui::Label> label;
    std::optional<int> shown;

    void Show(int number) {
        if (label && std::exchange(shown, number) != number) label->SetText(std::to_string(number));
    }
};

}  // namespace Tarmavion
