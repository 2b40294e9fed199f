#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace engine::ui {
class Canvas;
class DropDown;
class Image;
class InputField;
struct PointerEvent;
}  // namespace engine::ui

namespace Tarmavion {

/// The colour picker of the paint screens: a two-value field, sliders for each of red, green,
/// blue, hue, saturation, value and alpha, two swatches and a hex field. It remembers hue and
/// saturation apart from the colour, so that a drag through black or grey keeps them.
class VehicleColorPicker final : public engine::Component {
public:
    /// Also the place of each picture in `palettePickers`.
    enum class DrivePickerType { Main, R, G, B, H, S, V, A, Preview, PreviewAlpha };
    /// Which two values the field picks, across first.
    enum class DriveMainPickingMode { HS, HV, SH, SV, VH, VS };

    static constexpr float paletteHUE_LOOP = 5.9999f;

    struct DrivePicker {
        engine::Ref<engine::ui::Image> paletteImage;  ///< its children named "marker" mark it
        engine::ui::SpritePtr paletteDynamicSprite;
        engine::ui::SpritePtr paletteStaticSpriteHor, paletteStaticSpriteVer;
        engine::MaterialPtr paletteDynamicMaterial;  ///< draws the gradient
    };

    /// A colour with the hue and saturation it was last seen with, which grey and black forget.
    struct DriveBufferedColor {
        engine::Color paletteColor{0.0f, 0.0f, 0.0f, 1.0f};
        float paletteBufferedHue = 0.0f;  ///< 0..6, in sixths of the circle
        float paletteBufferedSaturation = 0.0f;

        /// Keeps the held hue and saturation where the colour has none.
        void Set(const engine::Color& color) {
            Set(color, paletteBufferedHue, paletteBufferedSaturation);
        }
        void Set(const engine::Color& color, float hue, float saturation);
        float Value() const;
    };

    struct DrivePSettings {
        engine::Vec2 paletteRange{0.0f, 1.0f};  ///< the part of the value's scale it covers
        bool paletteOverrideStatic = false;     ///< drawn with fixed images
    };

    struct DriveAdvancedSettings {
        bool paletteMainStatic = true;
        DrivePSettings paletteR, paletteG, paletteB, paletteH, paletteS, paletteV, paletteA;

        /// A fresh default for a picture that is no slider.
        DrivePSettings Get(DrivePickerType type) const;
    };

    std::vector<DrivePicker> palettePickers;
    engine::Ref<engine::ui::InputField> paletteHexInput;
    engine::Ref<engine::ui::DropDown> paletteModeDropdown;
    engine::Ref<engine::ui::Canvas> paletteCanvas;
    DriveMainPickingMode paletteMode = DriveMainPickingMode::HS;
    std::array<engine::ui::SpritePtr, 6> paletteStaticSpriteMain;  ///< by mode
    engine::Color paletteStartingColor = engine::Colors::White;
    bool paletteStaticMode = false;
    bool paletteMultiInstance = true;
    using DriveColorUpdateEvent = engine::Signal<engine::Color>;
    DriveColorUpdateEvent paletteOnColorChange;
    DriveAdvancedSettings paletteAdvancedSettings;

    engine::Color paletteColorValue() const { return GetColor(); }
    engine::Color GetColor() const;
    /// Moves the markers, redraws and tells `paletteOnColorChange`; before the picker was first
    /// shown, only replaces the starting colour.
    void SetColor(const engine::Color& color);
    engine::Color GetColorFullAlpha() const;
    void SetColorNoAlpha(const engine::Color& color);
    const DriveBufferedColor* BufferedColor() const {
        return paletteBufferedColor ? &*paletteBufferedColor : nullptr;
    }

    void SetPointerFocus(int index);
    void PointerUpdate(const engine::ui::PointerEvent& event);
    void TypeHex(const std::string& text) { TypeHex(text, false); }
    void FinishTypeHex(const std::string& text) { TypeHex(text, true); }
    void ChangeMode(DriveMainPickingMode mode);
    void ChangeMode(int index) { ChangeMode(static_cast<DriveMainPickingMode>(index)); }
    void ShiftColor(int type, float delta);
    void ShiftHue(float delta);

    static void RGBToHSV(float r, float g, float b, float& h, float& s, float& v);
    static engine::Color HSVToRGB(float h, float s, float v);
    /// Upper-case digits after a "#", six at most; `full` pads them to six with leading zeros.
    static std::string GetSanitizedHex(std::string_view text, bool full);
    static engine::Color ParseHex(std::string_view text,
                                  engine::Color fallback = engine::Color{0, 0, 0, 1});

    /// A slider's place for the held colour, 0..1.
    float GetValue1D(DrivePickerType type) const;
    DriveBufferedColor PickColor1D(const DriveBufferedColor& color, DrivePickerType type,
                                   float t) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    bool IsAvailable(DrivePickerType type) const;
    bool IsHorizontal(const engine::ui::Image& image) const;
    engine::Vec2 PositionOf(DrivePickerType type) const;
    DriveBufferedColor PickAt(const DriveBufferedColor& color, DrivePickerType type,
                              engine::Vec2 position) const;
    engine::Vec2 NormalizedPointer(const engine::ui::Image& image, engine::Vec2 screen) const;
    void TypeHex(const std::string& text, bool finish);
    /// Markers, pictures and hex text follow the held colour, and the notice tells of it.
    void Announce();

    // Drawing, in its own file.
    void UpdateMarkers();
    void UpdateTextures();
    void UpdateHex();
    void MakeModeOptions();
    void SeperateMaterials();
    void DrawFixed(DrivePickerType type, engine::ui::Image& image);
    void DrawGradient(DrivePickerType type, engine::ui::Image& image, const DrivePicker& picker);

    std::optional<DriveBufferedColor> paletteBufferedColor;
    int paletteFocusedPickerType = -1;
    DriveMainPickingMode paletteLastUpdatedMode = DriveMainPickingMode::HS;
    bool paletteTypeUpdate = false;
    bool paletteTriggeredStaticMode = false;
    bool paletteMaterialsSeperated = false;
    engine::Subscription modeChosen;
};

}  // namespace Tarmavion
