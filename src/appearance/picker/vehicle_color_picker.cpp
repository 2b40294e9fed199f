/*
 * Holds the picker's colour and turns pointer drags, typed hex and calls from other code into
 * changes of it. Until the first OnEnable there is only a starting colour; from then on a buffered
 * colour is held, and disabling does not discard it. PickColor1D maps a slider place to a colour
 * and GetValue1D maps the held colour back to a place, both through the slider's range, so the two
 * must stay inverse. Changes mostly end in Announce, which redraws and then tells the listeners,
 * while TypeHex does its own shorter round. OnFrame catches public settings that were changed
 * directly.
 */
#include "appearance/picker/vehicle_color_picker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

using namespace engine;
using Type = VehicleColorPicker::DrivePickerType;
using Mode = VehicleColorPicker::DriveMainPickingMode;

namespace {

// Indexed by the number of DrivePickerType, so the order must follow that enum.
constexpr std::array<const char*, 10> TypeNames{"Main", "R", "G", "B",       "H",
                                                "S",    "V", "A", "Preview", "PreviewAlpha"};

const char* NameOf(Type type) {
    // A negative number turns into a huge size_t here and so also ends as "Unknown".
    const auto index = static_cast<size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : "Unknown";
}

/// The slider across the field, then the one up it.
std::pair<Type, Type> AxesOf(Mode mode) {
    switch (mode) {
        case Mode::HS: return {Type::H, Type::S};
        case Mode::HV: return {Type::H, Type::V};
        case Mode::SH: return {Type::S, Type::H};
        case Mode::SV: return {Type::S, Type::V};
        case Mode::VH: return {Type::V, Type::H};
        case Mode::VS: return {Type::V, Type::S};
    }
    // Reached by an integer cast to Mode that lies outside 0..5.
    throw std::runtime_error(fmt::format("Unkown main picking mode: {}", static_cast<int>(mode)));
}

bool IsSlider(Type type) {
    // Relies on R, G, B, H, S, V and A standing together in the enum, with Main before them and
    // the previews after.
    return type >= Type::R && type <= Type::A;
}

// Always throws; the switches that call it from their default branch count on it not coming back.
void FailNotSingle(Type type) {
    throw std::runtime_error(
        fmt::format("Picker type {} is not associated with a single color value.", NameOf(type)));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// The colour model

void VehicleColorPicker::RGBToHSV(float r, float g, float b, float& h, float& s, float& v) {
    // Hue comes out in sixths of the circle, 0..6. For (1, 0.5, 0) max is 1 and d is 1, giving hue
    // 0.5, saturation 1 and value 1.
    const float max = std::max({r, g, b}), min = std::min({r, g, b}), d = max - min;
    v = max;
    s = max == 0.0f ? 0.0f : d / max;
    if (d == 0.0f) {
        h = 0.0f;
    } else if (r >= g && r >= b) {
        const float t = (g - b) / d;
        // Brings hues just below red round to the top: (1, 0, 0.5) gives t = -0.5, which becomes
        // 5.5. The clamp holds the result within 0..6 if rounding oversteps.
        h = std::clamp(t - 6.0f * std::floor(t / 6.0f), 0.0f, 6.0f);
    } else if (g >= r && g >= b) {
        h = (b - r) / d + 2.0f;
    } else if (b >= r && b >= g) {
        h = (r - g) / d + 4.0f;
    } else {
        // Ordinary numbers match one of the branches above; a NaN channel fails them all and lands
        // here.
        h = 0.0f;
    }
}

Color VehicleColorPicker::HSVToRGB(float h, float s, float v) {
    // The largest channel is v, the smallest m, and q is the one between. Hue 0.5 with full
    // saturation and value gives m = 0 and q = 0.5, so case 0 returns (1, 0.5, 0). Alpha is always
    // 1, which is why PickColor1D puts the old alpha back.
    const float c = s * v, m = v - c;
    const float q = m + c * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f));
    switch (static_cast<int>(std::floor(std::fmod(h, 6.0f)))) {
        case 0: return {v, q, m, 1.0f};
        case 1: return {q, v, m, 1.0f};
        case 2: return {m, v, q, 1.0f};
        case 3: return {m, q, v, 1.0f};
        case 4: return {q, m, v, 1.0f};
        case 5: return {v, m, q, 1.0f};
        default: return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

void VehicleColorPicker::DriveBufferedColor::Set(const Color& color, float hue, float saturation) {
    paletteColor = color;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    RGBToHSV(color.r, color.g, color.b, h, s, v);
    // Black has neither hue nor saturation, so both are held. Grey has no hue but a real
    // saturation of 0, so only the hue is held.
    paletteBufferedHue = v == 0.0f || s == 0.0f ? hue : h;
    paletteBufferedSaturation = v == 0.0f ? saturation : s;
}

float VehicleColorPicker::DriveBufferedColor::Value() const {
    return std::max({paletteColor.r, paletteColor.g, paletteColor.b});
}

VehicleColorPicker::DrivePSettings VehicleColorPicker::DriveAdvancedSettings::Get(Type type) const {
    switch (type) {
        case Type::R: return paletteR;
        case Type::G: return paletteG;
        case Type::B: return paletteB;
        case Type::H: return paletteH;
        case Type::S: return paletteS;
        case Type::V: return paletteV;
        case Type::A: return paletteA;
        default: return {};
    }
}

VehicleColorPicker::DriveBufferedColor VehicleColorPicker::PickColor1D(
    const DriveBufferedColor& color, Type type, float t) const {
    const Vec2 range = paletteAdvancedSettings.Get(type).paletteRange;
    // The place is clamped first, so an overshoot stops at the end of the range. With a range of
    // 0.2..0.8, a place of 0.25 gives 0.2 + 0.25 * 0.6 = 0.35.
    const float value = range.x + std::clamp(t, 0.0f, 1.0f) * (range.y - range.x);
    const float hue = color.paletteBufferedHue, saturation = color.paletteBufferedSaturation;
    DriveBufferedColor picked = color;
    Color c = color.paletteColor;
    switch (type) {
        case Type::R: c.r = value; break;
        case Type::G: c.g = value; break;
        case Type::B: c.b = value; break;
        case Type::A: c.a = value; break;
        case Type::H: {
            float h = 0.0f, s = 0.0f, v = 0.0f;
            RGBToHSV(c.r, c.g, c.b, h, s, v);
            picked.paletteColor = HSVToRGB(value * paletteHUE_LOOP, s, v);
            picked.paletteColor.a = c.a;
            // The picked hue is stored directly rather than worked out again from the colour, so
            // it moves even while the colour is grey. The factor of just under 6 keeps the top end
            // of the slider from wrapping round to 0.
            picked.paletteBufferedHue = value * paletteHUE_LOOP;
            return picked;
        }
        case Type::S:
            // Built from the held hue, so a grey regains its old hue as the saturation rises. On
            // black the colour stays black, but the new saturation is remembered.
            picked.paletteColor = HSVToRGB(hue, value, color.Value());
            picked.paletteColor.a = c.a;
            picked.paletteBufferedSaturation = value;
            return picked;
        case Type::V:
            // Uses the held hue and saturation, so black brightens back into the colour it came
            // from: hue 2 and saturation 1 at value 0.5 give (0, 0.5, 0).
            picked.paletteColor = HSVToRGB(hue, saturation, value);
            picked.paletteColor.a = c.a;
            return picked;
        default: FailNotSingle(type);
    }
    // Only red, green, blue and alpha get here; their hue and saturation must be worked out anew
    // from the channels.
    picked.Set(c, hue, saturation);
    return picked;
}

float VehicleColorPicker::GetValue1D(Type type) const {
    const DriveBufferedColor color = paletteBufferedColor.value_or(DriveBufferedColor{});
    float raw = 0.0f;
    switch (type) {
        case Type::R: raw = color.paletteColor.r; break;
        case Type::G: raw = color.paletteColor.g; break;
        case Type::B: raw = color.paletteColor.b; break;
        case Type::A: raw = color.paletteColor.a; break;
        case Type::H: raw = color.paletteBufferedHue / paletteHUE_LOOP; break;
        case Type::S: raw = color.paletteBufferedSaturation; break;
        case Type::V: raw = color.Value(); break;
        default: FailNotSingle(type);
    }
    const Vec2 range = paletteAdvancedSettings.Get(type).paletteRange;
    // A range of no width would divide by zero below.
    if (range.x == range.y) return 0.0f;
    // Reverses the mapping of PickColor1D: in a range of 0.2..0.8, 0.35 gives 0.15 / 0.6 = 0.25.
    // Values outside the range sit at its nearer end.
    return std::clamp((raw - range.x) / (range.y - range.x), 0.0f, 1.0f);
}

Vec2 VehicleColorPicker::PositionOf(Type type) const {
    if (type == Type::Main) {
        const auto [across, up] = AxesOf(paletteMode);
        return {GetValue1D(across), GetValue1D(up)};
    }
    // The same place on both axes; the caller uses the one along which the slider runs.
    return Vec2(GetValue1D(type));
}

VehicleColorPicker::DriveBufferedColor VehicleColorPicker::PickAt(const DriveBufferedColor& color,
                                                                  Type type, Vec2 at) const {
    if (type == Type::Main) {
        const auto [across, up] = AxesOf(paletteMode);
        // The second pick starts from the result of the first. On grey in mode HS, the first only
        // moves the held hue, and the second then builds the colour from it.
        return PickColor1D(PickColor1D(color, across, at.x), up, at.y);
    }
    // A swatch picks nothing and gives the colour back unchanged.
    if (!IsSlider(type)) return color;
    const ui::Image* image = palettePickers[static_cast<size_t>(type)].paletteImage.Get();
    return PickColor1D(color, type, image && !IsHorizontal(*image) ? at.y : at.x);
}

// The held colour

Color VehicleColorPicker::GetColor() const {
    return paletteBufferedColor ? paletteBufferedColor->paletteColor : paletteStartingColor;
}

Color VehicleColorPicker::GetColorFullAlpha() const {
    Color color = GetColor();
    color.a = 1.0f;
    return color;
}

void VehicleColorPicker::SetColor(const Color& color) {
    if (!paletteBufferedColor) {
        paletteStartingColor = color;
        return;
    }
    // Goes through the held hue and saturation, so setting a grey or black does not send the hue
    // marker back to 0.
    paletteBufferedColor->Set(color);
    Announce();
}

void VehicleColorPicker::SetColorNoAlpha(const Color& color) {
    Color kept = color;
    kept.a = GetColor().a;
    SetColor(kept);
}

// Needs a held colour, which the callers check for. Listeners come last and so find the picker
// already redrawn.
void VehicleColorPicker::Announce() {
    UpdateMarkers();
    UpdateTextures();
    UpdateHex();
    paletteOnColorChange.Raise(paletteBufferedColor->paletteColor);
}

// The pointer

bool VehicleColorPicker::IsAvailable(Type type) const {
    const auto index = static_cast<size_t>(type);
    if (index >= palettePickers.size()) return false;
    const ui::Image* image = palettePickers[index].paletteImage.Get();
    return image && image->Owner().ActiveInHierarchy();
}

bool VehicleColorPicker::IsHorizontal(const ui::Image& image) const {
    const ui::Box& box = ui::Box::Of(image.Owner());
    // A square picture counts as horizontal.
    return box.Width() >= box.Height();
}

void VehicleColorPicker::SetPointerFocus(int index) {
    // Stored even when out of range; PointerUpdate checks it again and then does nothing.
    paletteFocusedPickerType = index;
    if (index < 0 || index >= static_cast<int>(palettePickers.size())) {
        LogWarning(
            "No picker image available of type {}. Did you assign all the picker images in the "
            "editor?",
            NameOf(static_cast<Type>(index)));
    }
}

Vec2 VehicleColorPicker::NormalizedPointer(const ui::Image& image, Vec2 screen) const {
    const ui::Box& box = ui::Box::Of(image.Owner());
    const Rect rect = box.LocalRect();
    const Vec2 local = box.ScreenToLocal(screen);
    // The tiny floor avoids a division by zero on a collapsed box. In a box 200 wide starting at
    // -100, a pointer at 50 gives 150 / 200 = 0.75; outside the box the place sticks to the edge.
    const Vec2 size = glm::max(rect.Size(), Vec2(1e-6f));
    return glm::clamp((local - rect.Min()) / size, Vec2(0.0f), Vec2(1.0f));
}

void VehicleColorPicker::PointerUpdate(const ui::PointerEvent& event) {
    if (!paletteBufferedColor || paletteFocusedPickerType < 0 ||
        paletteFocusedPickerType >= static_cast<int>(palettePickers.size())) {
        return;
    }
    const Type type = static_cast<Type>(paletteFocusedPickerType);
    const ui::Image* image = palettePickers[paletteFocusedPickerType].paletteImage.Get();
    if (!image) return;  // nothing to measure the pointer against
    *paletteBufferedColor =
        PickAt(*paletteBufferedColor, type, NormalizedPointer(*image, event.position));
    // Until the next OnFrame, TypeHex leaves the colour alone, so text rounded to 8 bits cannot
    // replace the finer colour just picked.
    paletteTypeUpdate = true;
    Announce();
}

// The delta is in slider places, 0..1 over the slider's range, and not in units of the value. A
// type that is no slider throws.
void VehicleColorPicker::ShiftColor(int type, float delta) {
    if (!paletteBufferedColor) return;
    const Type shifted = static_cast<Type>(type);
    *paletteBufferedColor =
        PickColor1D(*paletteBufferedColor, shifted, GetValue1D(shifted) + delta);
    paletteTypeUpdate = true;
    Announce();
}

void VehicleColorPicker::ShiftHue(float delta) {
    if (!paletteBufferedColor) return;
    const float wrapped = std::fmod(GetValue1D(Type::H) + delta, 6.0f);
    *paletteBufferedColor = PickColor1D(*paletteBufferedColor, Type::H,
                                        (wrapped < 0.0f ? wrapped + 6.0f : wrapped) / 6.0f);
    paletteTypeUpdate = true;
    Announce();
}

// Hex

std::string VehicleColorPicker::GetSanitizedHex(std::string_view text, bool full) {
    if (text.empty()) return "#";
    std::string digits;
    for (const char c : text) {
        // Other characters are dropped, as are digits after the sixth: "red" leaves "ED", which
        // `full` pads to "#0000ED".
        if (HexDigit(c) >= 0 && digits.size() < 6) digits += static_cast<char>(std::toupper(c));
    }
    if (full) digits.insert(0, 6 - digits.size(), '0');
    return "#" + digits;
}

Color VehicleColorPicker::ParseHex(std::string_view text, Color fallback) {
    return Color::Parse(GetSanitizedHex(text, true)).value_or(fallback);
}

void VehicleColorPicker::TypeHex(const std::string& text, bool finish) {
    if (!paletteTypeUpdate) {
        paletteTypeUpdate = true;
        const std::string shown = GetSanitizedHex(text, finish);
        if (ui::InputField* field = paletteHexInput.Get()) {
            // Measured from the end, and before the text is replaced, so dropped characters do not
            // push the caret along. With "#1z2" and the caret after the z, one character follows;
            // "#12" then puts the caret at 2, after the 1. It never goes in front of the "#".
            const int fromEnd = static_cast<int>(field->Text().size()) - field->Caret();
            field->SetTextSilently(shown);
            field->SetCaret(std::clamp(static_cast<int>(shown.size()) - fromEnd, 1,
                                       static_cast<int>(shown.size())));
        }
        // Padded even while the shown text is not, so a half-typed "#12" already shows as 000012.
        if (const std::optional<Color> parsed = Color::Parse(GetSanitizedHex(text, true))) {
            Color color = *parsed;
            color.a = 1.0f;
            if (!paletteBufferedColor) {
                paletteStartingColor = color;
            } else {
                paletteBufferedColor->Set(color);
                // Announce is not used here, because its UpdateHex would overwrite the text being
                // typed.
                paletteOnColorChange.Raise(paletteBufferedColor->paletteColor);
            }
        }
    }
    UpdateTextures();
    UpdateMarkers();
}

void VehicleColorPicker::ChangeMode(Mode mode) {
    paletteMode = mode;
    // Keeps OnFrame from taking this for another change of mode.
    paletteLastUpdatedMode = mode;
    paletteTriggeredStaticMode = !paletteStaticMode;  // redraw with the fixed images of the mode
    UpdateTextures();
    UpdateMarkers();
    if (ui::DropDown* dropDown = paletteModeDropdown.Get()) {
        // Silent, since OnEnable ties the drop-down's change signal to this very method.
        dropDown->SetValueSilently(static_cast<int>(mode));
    }
}

// Life

void VehicleColorPicker::OnCreate() {
    if (!paletteCanvas) {
        if (auto* canvas = Owner().GetInParents<ui::Canvas>()) paletteCanvas = *canvas;
    }
}

void VehicleColorPicker::OnEnable() {
    // Only the first showing takes the starting colour; later ones keep the held colour. This must
    // precede the drawing, which otherwise falls back to opaque black.
    if (!paletteBufferedColor) {
        paletteBufferedColor.emplace();
        paletteBufferedColor->Set(paletteStartingColor);
    }
    // Before UpdateTextures, so that the gradients are written into this picker's own materials.
    if (paletteMultiInstance) SeperateMaterials();
    paletteLastUpdatedMode = paletteMode;
    paletteTriggeredStaticMode = paletteStaticMode;
    UpdateTextures();
    MakeModeOptions();
    UpdateMarkers();
    UpdateHex();
    if (ui::DropDown* dropDown = paletteModeDropdown.Get()) {
        modeChosen = dropDown->changed.Subscribe([this](int index) { ChangeMode(index); });
    }
    // The colour shown, which after a first showing is no longer the starting one: whoever still
    // listens would otherwise take the starting colour for the player's choice.
    paletteOnColorChange.Raise(paletteBufferedColor->paletteColor);
}

void VehicleColorPicker::OnDisable() {
    modeChosen.Reset();
}

void VehicleColorPicker::OnFrame() {
    paletteTypeUpdate = false;
    // Runs before the static check below, which ChangeMode sets up to differ, so the redraw falls
    // in the same frame.
    if (paletteMode != paletteLastUpdatedMode) ChangeMode(paletteMode);
    if (paletteStaticMode != paletteTriggeredStaticMode) {
        paletteTriggeredStaticMode = paletteStaticMode;
        UpdateTextures();
    }
    // For a picker whose paletteMultiInstance is switched on after it was enabled.
    if (paletteMultiInstance && !paletteMaterialsSeperated) SeperateMaterials();
}

}  // namespace Tarmavion
