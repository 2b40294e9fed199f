#pragma once

#include <array>
#include <string_view>

#include "engine/core/signal.h"

namespace Tarmavion {

/// The share of the screen's resolution at which the scene is drawn; the UI stays sharp.
/// An option is an index into `Percents`.
class RenderScalePreference {
public:
    static constexpr const char* PreferenceKey = "RenderScalePercent";
    static constexpr std::array Percents{50, 70, 85, 100};
    static constexpr std::array<std::string_view, Percents.size()> Captions{"50%", "70%", "85%",
                                                                            "100%"};
    static constexpr int Count = static_cast<int>(Percents.size());
    static constexpr int DefaultIndex = Count - 1;

    /// Raised with the new option.
    static engine::Signal<int>& Changed();

    static std::string_view Caption(int option) { return Captions.at(option); }
    static int Index();
    static float Scale() { return static_cast<float>(Percents[Index()]) / 100.0f; }
    /// Clamps the option, and saves a change at once.
    static void Set(int option);
    /// Start-up, before the first scene: from then on every screen camera follows the choice.
    static void Install();
};

}  // namespace Tarmavion
