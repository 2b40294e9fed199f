/*
 * Shows the held colour on the picker's pictures, markers, hex field and mode list. Each picture
 * is drawn either with a fixed sprite or with a gradient material fed with the colours at the
 * slider's two ends, which come from the same PickAt that the pointer uses. Pictures that are
 * unassigned or inactive are passed over, so they have to be drawn again once shown. Gradient
 * settings are written into the material itself, hence SeperateMaterials gives a picker its own
 * copies before drawing.
 */
#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "appearance/picker/vehicle_color_picker.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"

namespace Tarmavion {

using namespace engine;
using Type = VehicleColorPicker::DrivePickerType;

namespace {

const PropertyId ModeId = "_Mode", Color1 = "_Color1", Color2 = "_Color2",
                 DoubleMode = "_DoubleMode", HsvId = "_HSV", HsvMin = "_HSV_MIN",
                 HsvMax = "_HSV_MAX";

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// The first child whose name holds "marker" and every one of `also`.
Object* Marker(const Object& image, std::initializer_list<std::string_view> also) {
    for (Object& child : image.Children()) {
        const std::string name = Lower(child.Name());
        if (name.find("marker") == std::string::npos) continue;
        // True for an empty `also`, so the field's marker needs no more than "marker" in its name.
        // The parts must be lower case, as the name has been lowered.
        if (std::ranges::all_of(also, [&](auto part) { return name.find(part) != name.npos; })) {
            return &child;
        }
    }
    return nullptr;
}

/// Puts the marker at a place of its image, 0..1 on each axis that `axes` names.
void Place(Object& marker, const ui::Box& image, Vec2 at, glm::bvec2 axes) {
    ui::Box& box = ui::Box::Of(marker);
    Vec2 position = box.AnchoredPosition();
    // Measured from the image's pivot: 200 wide with its pivot at 0.5, a place of 0.75 gives 200 *
    // 0.25 = 50. An axis that is not named keeps the marker's own position.
    const Vec2 spot = image.Size() * (at - image.Pivot());
    if (axes.x) position.x = spot.x;
    if (axes.y) position.y = spot.y;
    box.SetAnchoredPosition(position);
}

bool HasAlpha(Type type) {
    return type == Type::A || type == Type::PreviewAlpha;
}

}  // namespace

void VehicleColorPicker::UpdateMarkers() {
    for (size_t index = 0; index < palettePickers.size(); ++index) {
        const Type type = static_cast<Type>(index);
        // The swatches have no single value, and PositionOf would throw for them.
        if (!IsAvailable(type) || type == Type::Preview || type == Type::PreviewAlpha) continue;
        const ui::Image& image = *palettePickers[index].paletteImage;
        const ui::Box& box = ui::Box::Of(image.Owner());
        const Vec2 at = PositionOf(type);
        if (type == Type::Main) {
            if (Object* marker = Marker(image.Owner(), {})) Place(*marker, box, at, {true, true});
            continue;
        }
        const bool across = IsHorizontal(image);
        Object* shown = Marker(image.Owner(), {across ? "hor" : "ver"});
        Object* hidden = Marker(image.Owner(), {across ? "ver" : "hor"});
        // One child may carry both "hor" and "ver" in its name and serve both directions; it must
        // not be hidden.
        if (hidden && hidden != shown) hidden->SetActive(false);
        if (shown) Place(*shown, box, at, {across, !across});
    }
}

void VehicleColorPicker::UpdateTextures() {
    for (size_t index = 0; index < palettePickers.size(); ++index) {
        const Type type = static_cast<Type>(index);
        if (!IsAvailable(type)) continue;
        ui::Image& image = *palettePickers[index].paletteImage;
        // Get returns plain defaults for the field and the swatches, so the field has a switch of
        // its own and the swatches follow only paletteStaticMode.
        const bool fixed = paletteStaticMode ||
                           paletteAdvancedSettings.Get(type).paletteOverrideStatic ||
                           (type == Type::Main && paletteAdvancedSettings.paletteMainStatic);
        if (fixed) {
            DrawFixed(type, image);
        } else {
            DrawGradient(type, image, palettePickers[index]);
        }
    }
}

void VehicleColorPicker::DrawFixed(Type type, ui::Image& image) {
    const DrivePicker& picker = palettePickers[static_cast<size_t>(type)];
    const ui::SpritePtr& along =
        IsHorizontal(image) ? picker.paletteStaticSpriteHor : picker.paletteStaticSpriteVer;
    const ui::SpritePtr& other =
        IsHorizontal(image) ? picker.paletteStaticSpriteVer : picker.paletteStaticSpriteHor;
    // The sprite for the other direction stands in when the matching one is not set.
    image.sprite = along ? along : other;
    image.material = nullptr;
    image.color = Colors::White;
    // The field's sprite depends on the mode and replaces the one chosen above.
    if (type == Type::Main) image.sprite = paletteStaticSpriteMain[static_cast<int>(paletteMode)];
    // The swatches show the colour as a tint on the sprite, this one without its transparency.
    if (type == Type::Preview) image.color = GetColorFullAlpha();
    if (type == Type::PreviewAlpha) image.color = GetColor();
}

void VehicleColorPicker::DrawGradient(Type type, ui::Image& image, const DrivePicker& picker) {
    // Without a material the picture keeps whatever it showed before.
    if (!picker.paletteDynamicMaterial) return;
    image.material = picker.paletteDynamicMaterial;
    image.color = Colors::White;
    image.sprite = picker.paletteDynamicSprite;
    Material& material = *image.material;

    const DriveBufferedColor color = paletteBufferedColor.value_or(DriveBufferedColor{});
    // Both places have equal axes, so the slider's direction makes no difference. For a swatch
    // both ends are the held colour.
    Color first = PickAt(color, type, Vec2(0.0f)).paletteColor;
    Color last = PickAt(color, type, Vec2(1.0f)).paletteColor;
    if (!HasAlpha(type)) first.a = last.a = 1.0f;
    // 0 and 1 are across and up, 2 is the field, and hue adds 3, so an upright hue slider gets 4.
    // Hue stands apart because the ends of its full range are almost the same colour.
    const int mode =
        type == Type::Main ? 2 : (IsHorizontal(image) ? 0 : 1) + (type == Type::H ? 3 : 0);
    material.SetInt(ModeId, mode);
    material.SetColor(Color1, first);
    material.SetColor(Color2, last);
    if (type == Type::Main) material.SetInt(DoubleMode, static_cast<int>(paletteMode));
    material.SetVector(HsvId,
                       {color.paletteBufferedHue / paletteHUE_LOOP, color.paletteBufferedSaturation,
                        color.Value(), HasAlpha(type) ? color.paletteColor.a : 1.0f});
    const DriveAdvancedSettings& settings = paletteAdvancedSettings;
    material.SetVector(HsvMin, {settings.paletteH.paletteRange.x, settings.paletteS.paletteRange.x,
                                settings.paletteV.paletteRange.x, 0.0f});
    material.SetVector(HsvMax, {settings.paletteH.paletteRange.y, settings.paletteS.paletteRange.y,
                                settings.paletteV.paletteRange.y, 0.0f});
}

void VehicleColorPicker::SeperateMaterials() {
    // Stops OnFrame from copying in every frame; OnEnable does not look at it and copies at each
    // enabling.
    paletteMaterialsSeperated = true;
    for (size_t index = 0; index < palettePickers.size(); ++index) {
        DrivePicker& picker = palettePickers[index];
        if (!IsAvailable(static_cast<Type>(index)) || !picker.paletteDynamicMaterial) continue;
        // The copy replaces the picker's own reference, so later gradient drawing writes into it
        // and not into a material that other pickers may share.
        picker.paletteDynamicMaterial = picker.paletteDynamicMaterial->Copy();
        if (!paletteStaticMode) picker.paletteImage->material = picker.paletteDynamicMaterial;
    }
}

void VehicleColorPicker::UpdateHex() {
    ui::InputField* field = paletteHexInput.Get();
    if (!field || !field->Owner().ActiveInHierarchy()) return;
    const Color color = GetColor();
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    // Alpha is left out, as the field holds six digits. Set silently, so that the picker's own
    // update does not come back as typed text.
    field->SetTextSilently(
        fmt::format("#{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b)));
}

void VehicleColorPicker::MakeModeOptions() {
    ui::DropDown* dropDown = paletteModeDropdown.Get();
    if (!dropDown || !dropDown->Owner().ActiveInHierarchy()) return;
    // The order must follow DriveMainPickingMode, because the chosen index is cast straight to it.
    dropDown->SetOptions({"HS", "HV", "SH", "SV", "VH", "VS"});
    dropDown->SetValueSilently(static_cast<int>(paletteMode));
}

}  // namespace Tarmavion
