#pragma once

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class VehicleColorPicker;

/// Remembers the colour of the picker beside it under a name: for the run, in the saved-colours
/// file that all pickers share, or in a preference of its own.
class VehicleColorPersistence final : public engine::Component {
public:
    enum class DriveSaveStrategy { SessionOnly, File, Prefs };

    static constexpr const char* FileName = "ZMW_SavedColors.txt";
    static constexpr const char* PrefsPrefix = "ZMW_sc_";

    std::string paletteSaveName = "DefaultColorSave";  ///< empty: nothing is kept
    DriveSaveStrategy paletteSaveStrategy = DriveSaveStrategy::SessionOnly;
    engine::Ref<VehicleColorPicker> paletteZmw;

    void SaveColor(const engine::Color& color);
    /// White and false when nothing is kept under the name.
    bool LoadColor(engine::Color& color);

    /// RRGGBBAA, upper case.
    static std::string ToHex(const engine::Color& color);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    void InitStatic();
    void SaveShown();
};

}  // namespace Tarmavion
