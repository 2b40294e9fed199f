/*
 * Builds the interactive controls that screens are made of. Apart from the joystick, each control
 * passes through MakeControl, which puts the behaviour on a node and names the graphic that its
 * state colours act on. The Node methods first create the shapes, then add the control and hand it
 * the parts it has to move or show. The tone chooses the face and ink colours of a button, while
 * starting values of toggles and sliders go in through silent setters once the parts are
 * connected.
 */
#include "content/screens/widgets.h"

namespace Tarmavion::Content {

using namespace engine;
using Theme = TuningUiTheme;

namespace {

constexpr float ControlHeight = 76.0f;
constexpr float ControlRadius = 16.0f;
constexpr Color Lit{0.88f, 0.88f, 0.88f};  ///< shades a control toward its lower edge

/// Gives a control a size that a layout may stretch sideways, and squeeze when room is short.
template <class T>
Widget<T> Sized(Widget<T> control, float width, float height) {
    control.Box().Place(Anchor::Center, Vec2(0.0f), {width, height});
    // Reusing a LayoutSize that is already there lets a control be sized twice, with the last call
    // deciding. Only heights are written here: at 76 the control may be squeezed to 45.6, while
    // the width goes to the box alone.
    auto& sizing = control.Object().template GetOrAdd<ui::LayoutSize>();
    sizing.preferred.y = height;
    sizing.minimum.y = height * 0.6f;
    return control;
}

// The node that carries the control and the graphic it tints may differ: a toggle sits on its
// whole line but tints only the track.
template <class T>
Widget<T> MakeControl(const Node& node, ui::Graphic& target) {
    auto& control = node.Add<T>();
    control.targetGraphic = target;
    // This replaces the whole colour block, so callers must change single colours after this call,
    // as BlankButton does.
    control.colors = Theme::Colors(Colors::White);
    control.colors.disabled = {0.85f, 0.85f, 0.85f, 0.55f};
    control.disabledContentAlpha = 0.45f;
    return Widget(control);
}

Color InkFor(Tone tone) {
    return tone == Tone::Primary ? Theme::OnAccent : Theme::Text;
}

Color FaceFor(Tone tone) {
    switch (tone) {
        case Tone::Primary: return Theme::Accent;
        case Tone::Secondary: return Theme::Control;
        case Tone::Danger: return Palette::Bad.Shaded(0.85f);
        case Tone::Glass: return Palette::Glass;
        // A bare button still gets a faint white face; BlankButton hides it in the states where it
        // should not show.
        case Tone::Bare: break;
    }
    return Colors::White.WithAlpha(0.1f);
}

Widget<ui::Button> BlankButton(const Node& parent, std::string name, Tone tone) {
    const auto face = parent.Card(std::move(name)).Colored(FaceFor(tone)).Rounded(ControlRadius);
    face->gradientTint = Lit;
    // The face is both the node that carries the button and the graphic that it tints. Size and
    // content are left to Button and IconButton.
    const auto button = MakeControl<ui::Button>(face, *face);
    ui::ColorBlock& colors = button->colors;
    switch (tone) {
        case Tone::Primary:
            // Dark letters stay legible on the dimmed amber only at full strength.
            colors.disabled = {0.62f, 0.62f, 0.68f, 0.85f};
            button->disabledContentAlpha = 0.9f;
            break;
        case Tone::Secondary: colors.highlighted = Colors::White.Shaded(1.3f); break;
        case Tone::Danger: break;
        case Tone::Glass:
            face->borderColor = Colors::White.WithAlpha(0.2f);
            colors.highlighted = Colors::White.Shaded(2.5f);
            colors.pressed = Colors::White.Shaded(6.0f);
            break;
        case Tone::Bare:
            face->borderWidth = 0.0f;
            // These three states become fully see-through, so the face appears only while the
            // button is highlighted or pressed.
            colors.normal = colors.selected = colors.disabled = Colors::White.WithAlpha(0.0f);
            break;
    }
    return button;
}

Widget<ui::Image> Knob(const Node& parent, std::string name, float size) {
    const auto knob = parent.Shape(std::move(name), Theme::Text, ui::Image::Round).Size(size, size);
    knob->glowWidth = 8.0f;
    return knob;
}

}  // namespace

Widget<ui::Button> Node::Button(std::string name, std::string_view text, Tone tone,
                                const Picture& icon) const {
    const auto button = Sized(BlankButton(*this, std::move(name), tone), 280, ControlHeight);
    if (icon.sprite) {
        // With an icon the button becomes a centred row, and the caption added below takes its
        // place after the icon. Without one the caption fills the button by itself.
        button.AsRow({.spacing = 14, .padding = {24, 6}, .align = Anchor::Center});
        button.Image("Icon", icon, 34, InkFor(tone));
    }
    const auto caption = button.Label("Text", text).Fill({18, 6}).Align(Anchor::Center);
    caption->font = tone == Tone::Primary ? ui::FontFace::Bold : ui::FontFace::SemiBold;
    caption->color = InkFor(tone);
    return button;
}

Widget<ui::Button> Node::IconButton(std::string name, const Picture& icon, Tone tone,
                                    float size) const {
    // Size is used instead of Sized, so no LayoutSize with a smaller minimum height is added here
    // and the button is set up as a square.
    const auto button = BlankButton(*this, std::move(name), tone).Size(size, size);
    if (tone == Tone::Glass || tone == Tone::Bare) button.Rounded(ui::Image::Round);
    // The span covers the middle half of each axis, so the icon grows with the button: a side of
    // 64 gives an icon of 32.
    button.Image("Icon", icon, 0, InkFor(tone)).Span(Vec2(0.25f), Vec2(0.75f));
    return button;
}

Widget<ui::Button> Node::Tab(std::string name, std::string_view text, bool selected) const {
    // Button has already applied 280 by 76; sizing again overwrites that, which leaves a preferred
    // height of 64 and a minimum of 38.4.
    const auto tab = Sized(Button(std::move(name), text), 240, 64).FontSize(26);
    Theme::Select(&*tab, &tab.Caption(), selected);
    return tab;
}

Widget<ui::Button> Node::CardButton(std::string name) const {
    const auto card = Card(std::move(name));
    // The card keeps its own colour and gets no caption, tone or size here; those are up to the
    // caller.
    const auto button = MakeControl<ui::Button>(card, *card);
    button->colors.highlighted = Colors::White.Shaded(1.4f);
    return button;
}

Widget<ui::Toggle> Node::Toggle(std::string name, std::string_view text, bool on) const {
    constexpr Vec2 Switch{92.0f, 50.0f};
    const auto line = Sized(TouchArea(std::move(name)), 420, 64);
    // The right inset is 92 + 16 = 108, which keeps the text clear of the switch.
    line.Label("Text", text).Fill({0, 0, Switch.x + 16, 0});
    const auto track = line.Shape("Track", Theme::Track, ui::Image::Round)
                           .Size(Switch.x, Switch.y)
                           .At(Anchor::Right);

    // The control sits on the line, so a tap on the text works the switch as well.
    const auto toggle = MakeControl<ui::Toggle>(line, *track);
    toggle->onGraphic = track.Shape("On", Theme::Accent, ui::Image::Round);
    // The travel group is inset by 25 at both ends, leaving 92 - 50 = 42 for the knob's centre to
    // move along. The knob is 38 wide, so at either end it stays 6 away from the edge of the
    // track.
    toggle->knob = Knob(track.Group("Travel").Fill({Switch.y / 2, 0}), "Knob", Switch.y - 12).Box();
    // This comes after the graphic and the knob are assigned, so that they can take up the
    // starting state.
    toggle->SetOnSilently(on);
    return toggle;
}

Widget<ui::Slider> Node::Slider(std::string name, float min, float max, float value) const {
    constexpr float HandleSize = 36.0f;
    const auto area = Sized(TouchArea(std::move(name)), 420, 56);
    // Insetting the track by half a handle, 18 at each end, keeps the handle inside the touch area
    // at both extremes.
    const auto track =
        area.Shape("Track", Theme::Track, ui::Image::Round).Fill({HandleSize / 2, 0}).Height(10);
    const auto fill = track.Shape("Fill", Theme::Accent, ui::Image::Round);
    // Created after the fill, so that it is drawn over it.
    const auto handle = Knob(track, "Handle", HandleSize);

    const auto slider = MakeControl<ui::Slider>(area, *handle);
    slider->fill = fill.Box();
    slider->handle = handle.Box();
    // A see-through handle would show the track under it.
    slider->colors.disabled = Colors::White.Shaded(0.8f);
    // The range goes in before the value, so that the value is taken against the new limits.
    slider->SetRange(min, max);
    slider->SetValueSilently(value);
    return slider;
}

Widget<ui::DropDown> Node::DropDown(std::string name, std::vector<std::string> options) const {
    const auto face = Card(std::move(name)).Colored(Theme::Control).Rounded(ControlRadius);
    const auto dropDown = MakeControl<ui::DropDown>(Sized(face, 360, ControlHeight), *face);
    // The right inset of 64 leaves room for the chevron, which is 28 wide and stands 22 in from
    // the edge.
    dropDown->caption = face.Label("Text").Fill({24, 0, 64, 0});
    face.Image("Icon", Icon::ChevronDown, 28, Theme::Muted).At(Anchor::Right, {-22, 0});
    dropDown->cornerRadius = ControlRadius;
    dropDown->listColor = Theme::Control.Shaded(0.85f);
    dropDown->chosenColor = Lerp(Theme::Control, Theme::Accent, 0.25f);
    // Set last, when the caption and the list's looks are already in place.
    dropDown->SetOptions(std::move(options));
    return dropDown;
}

Widget<ui::InputField> Node::Input(std::string name, std::string_view placeholder,
                                   int characterLimit) const {
    const auto well = Card(std::move(name)).Colored(Theme::Surface.Shaded(0.6f));
    well.Rounded(ControlRadius)->borderColor = Colors::White.WithAlpha(0.18f);
    const auto ring = well.Shape("Focus", Colors::Clear, ControlRadius);
    ring->borderWidth = 2.5f;
    ring->borderColor = Theme::Accent;
    // The ring starts hidden; the field receives it below as its focus mark.
    ring->SetEnabled(false);
    const auto area = well.Group("Text Area").Fill({22, 4});
    // The mask clips long entries to the text area, and the negative padding lets it reach a
    // little past the sides.
    area.Add<ui::Mask>().padding = {-4, 0};

    const auto field = MakeControl<ui::InputField>(Sized(well, 420, ControlHeight), *well);
    field->placeholder = area.Label("Placeholder", placeholder).Colored(Theme::Muted.Shaded(0.8f));
    field->label = area.Label("Text");
    // Automatic sizing would shrink a long entry; without it the letters keep their size and run
    // on under the mask.
    field->label->autoSize = false;
    field->focusMark = ring;
    field->caretColor = Theme::Accent;
    field->characterLimit = characterLimit;
    return field;
}

Widget<ui::Joystick> Node::Joystick(std::string name, float size) const {
    const auto base = Glass(std::move(name)).Size(size, size).Rounded(ui::Image::Round);
    base->color.a = 0.35f;
    base->borderWidth = 3.0f;
    base->borderColor = Colors::White.WithAlpha(0.3f);
    base->pointerTarget = true;
    // The joystick is added directly, without MakeControl, so it gets no target graphic or state
    // colours here. That is also why the base is made a pointer target by hand above.
    auto& joystick = base.Add<ui::Joystick>();
    // The knob follows the base's size: a base of 200 gives a knob of 80.
    joystick.knob = Knob(base, "Knob", size * 0.4f).Colored(Theme::Text.WithAlpha(0.85f)).Box();
    return Widget(joystick);
}

}  // namespace Tarmavion::Content
