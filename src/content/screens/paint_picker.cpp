/*
 * Builds a colour picker inside a card and connects its pictures, hex field and mode list to one
 * VehicleColorPicker. AddColorPicker sizes the picker's slots first, because AddPicture fills the
 * slot numbered by the picture's type, then adds the field, the swatches and the sliders in that
 * order. The fixed pictures are generated on first use and shared by the pickers of a run. A press
 * tells the picker which slot has the pointer, and the drags that follow rely on it.
 */
#include "content/screens/paint_picker.h"

#include <array>

#include "appearance/picker/color_picker_sprite_inspector.h"
#include "appearance/picker/vehicle_color_picker.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/per_run.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion::Content {

using namespace engine;
using Picker = VehicleColorPicker;
using Type = Picker::DrivePickerType;

namespace {

constexpr float SliderHeight = 30.0f, SwatchHeight = 72.0f, Radius = 10.0f;

/// What a picture shows at a place 0..1 along it, for the fixed images.
Color FixedColor(Type type, float t) {
    // Halfway along, R gives {0.5, 0, 0}, while S gives a half saturated red, {1, 0.5, 0.5}. Types
    // without a case of their own, such as V and A, get a ramp from black to white.
    switch (type) {
        case Type::R: return {t, 0.0f, 0.0f};
        case Type::G: return {0.0f, t, 0.0f};
        case Type::B: return {0.0f, 0.0f, t};
        case Type::H: return Picker::HSVToRGB(t * Picker::paletteHUE_LOOP, 1.0f, 1.0f);
        case Type::S: return Picker::HSVToRGB(0.0f, t, 1.0f);
        default: return {t, t, t};
    }
}

ui::SpritePtr MakeStrip(Type type, bool across) {
    // The colour changes along one axis only, so 128 texels along it and 4 across are enough.
    const TexturePtr texture = Texture::Generate(across ? 128 : 4, across ? 4 : 128, [=](Vec2 uv) {
        return FixedColor(type, across ? uv.x : uv.y);
    });
    return ui::Sprite::FromTexture(texture);
}

/// The strips and fields made in this run, shared by its pickers.
struct PickerSprites {
    // Indexed by type, then by direction: 0 is upright, 1 is across.
    std::array<std::array<ui::SpritePtr, 2>, 10> strips;
    std::array<ui::SpritePtr, 6> fields;
};

/// The field of each mode at full value or saturation, whichever it does not pick.
/// Made once, for every picker of the run.
const ui::SpritePtr& FixedStrip(Type type, bool across) {
    // The reference leads into the shared store, so a sprite made below stays there and the next
    // call finds it.
    ui::SpritePtr& sprite = PerRun<PickerSprites>().strips[static_cast<size_t>(type)][across];
    if (!sprite) sprite = MakeStrip(type, across);
    return sprite;
}

ui::SpritePtr MakeField(Picker::DriveMainPickingMode mode) {
    const TexturePtr texture = Texture::Generate(96, 96, [mode](Vec2 uv) {
        // The component that the mode leaves out keeps its value from here: hue 0, or full
        // saturation or value.
        std::array<float, 3> hsv{0.0f, 1.0f, 1.0f};
        const int index = static_cast<int>(mode);
        // The components for x and y, where 0 is hue, 1 saturation and 2 value. The order must
        // match the numbers of the picking modes. Index 3, {1, 2}, spreads saturation over x and
        // value over y at hue 0, so the place (0.5, 1) is the colour {1, 0.5, 0.5}.
        static constexpr std::array<std::pair<int, int>, 6> axes{
            {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}};
        hsv[axes[index].first] = uv.x;
        hsv[axes[index].second] = uv.y;
        return Picker::HSVToRGB(hsv[0] * Picker::paletteHUE_LOOP, hsv[1], hsv[2]);
    });
    return ui::Sprite::FromTexture(texture);
}

// `mode` must be from 0 to 5, as it indexes both the six stored fields and the table of axes.
const ui::SpritePtr& FixedField(int mode) {
    auto& made = PerRun<PickerSprites>().fields;
    if (!made[mode]) made[mode] = MakeField(static_cast<Picker::DriveMainPickingMode>(mode));
    return made[mode];
}

const ui::SpritePtr& GradientSprite() {
    // Made on the first call and kept for the life of the process, so the pictures of all pickers
    // share one sprite.
    static const ui::SpritePtr sprite = ui::Sprite::FromTexture(Texture::White());
    return sprite;
}

/// A ring for the field, or a bar across a slider: white with a dark rim to show on any colour.
void AddMarkers(Node image, Type type) {
    // The main field gets a transparent fill with a border of 5, which reads as a ring. Other
    // pictures get a solid shape without a border.
    const auto marker = [&](const char* name, Vec2 size) {
        const auto shape =
            image.Shape(name, Colors::White.WithAlpha(type == Type::Main ? 0 : 1), ui::Image::Round)
                .Size(size.x, size.y)
                .At(Anchor::Center);
        shape->borderWidth = type == Type::Main ? 5.0f : 0.0f;
        shape->borderColor = Colors::White;
        shape->glowWidth = 6.0f;
        shape->glowColor = Colors::Black.WithAlpha(0.55f);
    };
    if (type == Type::Main) return marker("Marker", {34, 34});
    // A bar for each direction, 12 thick and 30 + 12 = 42 long, so that it stands out 6 on both
    // sides of a slider 30 high.
    marker("Marker Hor", {12, SliderHeight + 12});
    marker("Marker Ver", {SliderHeight + 12, 12});
}

Widget<ui::Image> AddPicture(Node parent, Picker& picker, Type type, std::string name) {
    const auto image = parent.Shape(std::move(name), Colors::White, Radius);
    image->pointerTarget = true;
    const auto index = static_cast<size_t>(type);
    // A reference into the picker's vector, which must already have its final size: this call does
    // not enlarge it.
    Picker::DrivePicker& slot = picker.palettePickers[index];
    slot.paletteImage = image;
    slot.paletteDynamicSprite = GradientSprite();
    slot.paletteDynamicMaterial = Material::Create("ColorPicker");
    // Relies on the order of the enum: the types from R to A get a fixed strip for both
    // directions.
    if (type >= Type::R && type <= Type::A) {
        slot.paletteStaticSpriteHor = FixedStrip(type, true);
        slot.paletteStaticSpriteVer = FixedStrip(type, false);
    }
    // The two previews only show a colour, so they get neither pointer events nor markers.
    if (type != Type::Preview && type != Type::PreviewAlpha) {
        auto& events = image.Add<ui::PointerEvents>();
        // The focus has to be set before the update, which is not told the slot. Turning the
        // threshold off lets the slightest movement count as a drag. The picker is captured by
        // reference and must outlive these events.
        events.down.Connect([&picker, index](ui::PointerEvent& event) {
            event.useDragThreshold = false;
            picker.SetPointerFocus(static_cast<int>(index));
            picker.PointerUpdate(event);
        });
        // Carries no index: it goes on with the slot that the press chose, even when the pointer
        // has left the picture.
        events.drag.Connect([&picker](ui::PointerEvent& event) { picker.PointerUpdate(event); });
        AddMarkers(image, type);
    }
    return image;
}

void AddField(Node card, Picker& picker, float height) {
    const auto row = card.Row("Field Row", {.spacing = 16}).Height(height);
    const auto field = AddPicture(row, picker, Type::Main, "Field").Grow();
    // A fine grid keeps the field's gradient even when it is drawn from its corners.
    auto& grid = field.Add<ColorPickerSpriteInspector>();
    grid.paletteSprite = GradientSprite();
    grid.paletteX = grid.paletteY = 8;
    // Stands upright beside the field: 30 + 14 = 44 wide and as high as the row.
    AddPicture(row, picker, Type::H, "Hue").Width(SliderHeight + 14);
}

void AddSwatches(Node card, Picker& picker) {
    const auto row = card.Row("Swatch Row", {.spacing = 16}).Height(SwatchHeight);
    const auto swatches = row.Group("Swatches").Size(132, SwatchHeight);
    // Each preview takes half of the 132, so the two touch at 66 and can be compared directly.
    AddPicture(swatches, picker, Type::Preview, "Preview").Span({0, 0}, {0.5f, 1});
    AddPicture(swatches, picker, Type::PreviewAlpha, "Preview Alpha").Span({0.5f, 0}, {1, 1});
    // Seven characters hold the # and six digits, so alpha is set by its slider and not here.
    const auto hex = row.Input("Hex", "#RRGGBB", 7).Grow();
    hex.Caption().fontSize = 30;
    // Typing and finishing are reported separately, so a half-typed code need not be treated as a
    // finished one.
    hex->changed.Connect([&picker](const std::string& text) { picker.TypeHex(text); });
    hex->editingEnded.Connect([&picker](const std::string& text) { picker.FinishTypeHex(text); });
    picker.paletteHexInput = hex;
    picker.paletteModeDropdown = row.DropDown("Mode").Width(170);
}

void AddSliders(Node card, Picker& picker) {
    const auto grid = card.Grid("Channels", {0, SliderHeight + 8}, 14, 2);
    grid.FitHeight();
    // Listed row by row for two columns, which puts R, G and B on the left and S, V and A on the
    // right. Hue is absent because its strip stands beside the field.
    const std::array<std::pair<Type, const char*>, 6> channels{{{Type::R, "R"},
                                                                {Type::S, "S"},
                                                                {Type::G, "G"},
                                                                {Type::V, "V"},
                                                                {Type::B, "B"},
                                                                {Type::A, "A"}}};
    for (const auto& [type, letter] : channels) {
        const auto line = grid.Row(std::string("Channel ") + letter, {.spacing = 12});
        line.Label("Letter", letter, TextRole::Caption).PlayerText().Width(26);
        AddPicture(line, picker, type, std::string(letter) + " Slider").Height(SliderHeight).Grow();
    }
}

}  // namespace

Picker& AddColorPicker(Node card, float fieldHeight) {
    Picker& picker = card.Add<Picker>();
    // One slot for each type, and it must come before the helpers below, which write to the slots
    // by index.
    picker.palettePickers.resize(10);
    picker.paletteAdvancedSettings.paletteMainStatic = false;
    // All six fields are handed over at once, so a change of mode finds its picture ready.
    for (int mode = 0; mode < 6; ++mode) {
        picker.paletteStaticSpriteMain[mode] = FixedField(mode);
    }
    // Starts with saturation and value on the field, which the hue strip beside it completes.
    picker.paletteMode = Picker::DriveMainPickingMode::SV;
    AddField(card, picker, fieldHeight);
    AddSwatches(card, picker);
    AddSliders(card, picker);
    return picker;
}

}  // namespace Tarmavion::Content
