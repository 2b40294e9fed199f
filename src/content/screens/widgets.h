#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/screens/icons.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/joystick.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/label.h"
#include "shell/tuning_ui_theme.h"

/// The themed widgets from which every screen is composed; docs/screens.md shows how.
/// Sizes are units of a 1920 x 1080 screen, with y up.
namespace Tarmavion::Content {

namespace ui = engine::ui;
namespace Anchor = engine::ui::Anchor;

namespace Palette {
inline constexpr engine::Color Good = engine::Color::Hex(0x8CCF84);
inline constexpr engine::Color Bad = engine::Color::Hex(0xE5534B);
inline constexpr engine::Color Glass{0.05f, 0.05f, 0.06f, 0.62f};  ///< plates over the scene
inline constexpr engine::Color Hairline{1.0f, 1.0f, 1.0f, 0.08f};
}  // namespace Palette

enum class TextRole {
    Display,  ///< 72, heavy and slanted: a logo, a result
    Title,    ///< 44, bold: a screen's name
    Heading,  ///< 32, semi-bold
    Body,     ///< 28
    Caption,  ///< 22, muted
    Hud,      ///< 30, bold, shadowed to stand over the scene
};

enum class Tone {
    Primary,    ///< amber: the one thing to do next
    Secondary,  ///< grey
    Danger,
    Glass,  ///< see-through, over the scene
    Bare,   ///< only its icon or text
};

/// How a row or a column arranges its children.
struct Flow {
    float spacing = 16.0f;
    ui::Insets padding;
    engine::Vec2 align{-1.0f};  ///< when unset: a row's left and middle, a column's top left
    bool stretch = true;        ///< children without a size of their own fill its breadth
    bool expand = false;        ///< all children share its length equally
};

/// An icon of the shared set, or any sprite.
struct Picture {
    Picture(Icon icon) : sprite(IconSprite(icon)) {}
    Picture(ui::SpritePtr sprite = nullptr) : sprite(std::move(sprite)) {}

    ui::SpritePtr sprite;
};

template <class T>
class Widget;

/// An object of a screen under construction. Each builder adds a child and hands it back.
class Node {
public:
    explicit Node(engine::Object& object) : object(&object) {}

    engine::Object& Object() const { return *object; }
    ui::Box& Box() const { return ui::Box::Of(*object); }
    /// The first label at or below it: a button's text.
    ui::Label& Caption() const;
    /// A descendant by its path, such as "Viewport/Content".
    Widget<ui::Box> Child(std::string_view path) const;
    /// Adds a component to this object.
    template <class T>
    T& Add() const {
        return object->Add<T>();
    }

    // Structure. These cover their parent until they are given a place.

    Widget<ui::Box> Group(std::string name) const;
    /// A group that keeps clear of notches and rounded corners.
    Widget<ui::Box> SafeArea(std::string name = "Safe Area") const;
    Widget<ui::StackLayout> Row(std::string name, const Flow& flow = {}) const;
    Widget<ui::StackLayout> Column(std::string name, const Flow& flow = {}) const;
    /// With `columns`, a cell width of 0 shares out the grid's.
    Widget<ui::GridLayout> Grid(std::string name, engine::Vec2 cellSize, float spacing = 16.0f,
                                int columns = 0) const;
    /// A scrolling column or row. Its items go into `Items()`, which is "Viewport/Content".
    Widget<ui::ScrollView> List(std::string name,
                                ui::Orientation orientation = ui::Orientation::Vertical,
                                const Flow& flow = {}) const;
    /// A scrolling grid, whose cells go into `Items()`.
    Widget<ui::ScrollView> GridList(std::string name, engine::Vec2 cellSize, float spacing = 16.0f,
                                    int columns = 0) const;
    /// A scrolling area whose content, "Viewport/Content", code sizes and fills by hand.
    Widget<ui::ScrollView> Scroller(std::string name, ui::Orientation orientation) const;
    Widget<ui::Box> Items() const;
    /// Takes up the room that is left in a row or a column.
    void Spacer() const;
    void Divider() const;

    // Surfaces. They cover their parent too, and stop the pointer.

    /// Dims everything behind a dialog.
    Widget<ui::Image> Backdrop(std::string name) const;
    Widget<ui::Image> Panel(std::string name) const;
    Widget<ui::Image> Card(std::string name) const;
    /// A see-through plate over the scene, which lets the pointer through.
    Widget<ui::Image> Glass(std::string name) const;
    /// A plain coloured shape, which lets the pointer through.
    Widget<ui::Image> Shape(std::string name, engine::Color color, float cornerRadius = 0) const;
    /// Unseen, but hit: for swipes and taps on a region.
    Widget<ui::Image> TouchArea(std::string name) const;

    // Text and pictures. These let the pointer through.

    /// One line that shrinks to fit its box, at the left. It covers its parent until placed.
    Widget<ui::Label> Label(std::string name, std::string_view text = {},
                            TextRole role = TextRole::Body) const;
    /// Text that wraps, from the top left.
    Widget<ui::Label> Paragraph(std::string name, std::string_view text = {},
                                TextRole role = TextRole::Body) const;
    Widget<ui::Image> Image(std::string name, const Picture& picture, float size = 40.0f,
                            engine::Color color = TuningUiTheme::Text) const;
    /// A small amber pill around a count or a word, in its child "Text".
    Widget<ui::Image> Badge(std::string name, std::string_view text = {}) const;
    /// Places as the track; its component is the child "Fill", whose `fillAmount` shows progress.
    Widget<ui::Image> ProgressBar(std::string name, float amount = 0.0f,
                                  engine::Color color = TuningUiTheme::Accent) const;

    // Controls. A caption is the child "Text", an icon the child "Icon".

    Widget<ui::Button> Button(std::string name, std::string_view text, Tone tone = Tone::Secondary,
                              const Picture& icon = {}) const;
    Widget<ui::Button> IconButton(std::string name, const Picture& icon,
                                  Tone tone = Tone::Secondary, float size = 76.0f) const;
    /// One of a set; `TuningUiTheme::Select` moves the choice.
    Widget<ui::Button> Tab(std::string name, std::string_view text, bool selected = false) const;
    /// An empty card that is clicked.
    Widget<ui::Button> CardButton(std::string name) const;
    /// A switch at the right end of its caption's line.
    Widget<ui::Toggle> Toggle(std::string name, std::string_view text, bool on = false) const;
    Widget<ui::Slider> Slider(std::string name, float min = 0.0f, float max = 1.0f,
                              float value = 0.0f) const;
    Widget<ui::DropDown> DropDown(std::string name, std::vector<std::string> options = {}) const;
    Widget<ui::InputField> Input(std::string name, std::string_view placeholder = {},
                                 int characterLimit = 0) const;
    Widget<ui::Joystick> Joystick(std::string name, float size = 280.0f) const;

protected:
    // What `Widget` offers, without the chaining.
    void PlaceAt(engine::Vec2 anchor, engine::Vec2 offset) const;
    void SetLength(ui::Orientation axis, float length) const;
    ui::LayoutSize& Sizing() const;
    ui::StackLayout& Stack(ui::Orientation orientation, const Flow& flow) const;
    ui::GridLayout& Cells(engine::Vec2 cellSize, float spacing, int columns) const;
    void BindPhrase(std::string_view key, bool capitals = false) const;
    void ShowPlayerText() const;

private:
    engine::Object* object;
};

/// A node with its main component, to which `->` leads and which a `Ref` can be set from.
/// Its own operations place and style it, and chain.
template <class T>
class Widget : public Node {
public:
    Widget(engine::Object& object, T& component) : Node(object), component(&component) {}
    explicit Widget(T& component) : Widget(component.Owner(), component) {}

    T* operator->() const { return component; }
    T& operator*() const { return *component; }
    template <class Base>
    requires std::derived_from<T, Base>
    operator engine::Ref<Base>() const { return engine::Ref<Base>(*component); }
    operator engine::Ref<engine::Object>() const { return Object(); }

    // Outside a layout

    /// Pins the same point of it to that point of its parent. A label, a row or a column then
    /// takes the size of its content; any other surface needs a `Size`.
    Widget At(engine::Vec2 anchor, engine::Vec2 offset = engine::Vec2(0.0f)) const {
        PlaceAt(anchor, offset);
        return *this;
    }
    /// Covers its parent but for the margins.
    Widget Fill(ui::Insets margins = {}) const { return Span({0, 0}, {1, 1}, margins); }
    /// Covers the part of its parent between two anchors, but for the margins.
    Widget Span(engine::Vec2 min, engine::Vec2 max, ui::Insets margins = {}) const {
        Box().SetAnchors(min, max);
        Box().SetOffsets(margins.Low(), -margins.High());
        return *this;
    }
    /// A band of this height across the top or the bottom of its parent.
    Widget AlongTop(float height, ui::Insets margins = {}) const {
        margins.bottom = -margins.top - height;
        return Span({0, 1}, {1, 1}, margins);
    }
    Widget AlongBottom(float height, ui::Insets margins = {}) const {
        margins.top = -margins.bottom - height;
        return Span({0, 0}, {1, 0}, margins);
    }
    /// A band of this width down the left or the right of its parent.
    Widget AlongLeft(float width, ui::Insets margins = {}) const {
        margins.right = -margins.left - width;
        return Span({0, 0}, {0, 1}, margins);
    }
    Widget AlongRight(float width, ui::Insets margins = {}) const {
        margins.left = -margins.right - width;
        return Span({1, 0}, {1, 1}, margins);
    }
    /// As wide or as high as its content needs.
    Widget FitWidth() const {
        Sizing().fitWidth = true;
        return *this;
    }
    Widget FitHeight() const {
        Sizing().fitHeight = true;
        return *this;
    }

    // Inside or outside a layout

    Widget Width(float width) const {
        SetLength(ui::Orientation::Horizontal, width);
        return *this;
    }
    Widget Height(float height) const {
        SetLength(ui::Orientation::Vertical, height);
        return *this;
    }
    Widget Size(float width, float height) const { return Width(width).Height(height); }

    // Inside a layout

    /// Takes this share of the length that its row or column has left.
    Widget Grow(float share = 1.0f) const {
        const ui::StackLayout* stack = Object().Parent()->template Get<ui::StackLayout>();
        Sizing().flexible[stack ? static_cast<int>(stack->orientation) : 0] = share;
        return *this;
    }
    /// Leaves its parent's layout, to be placed by hand.
    Widget Floating() const {
        Sizing().ignoreLayout = true;
        return *this;
    }

    // Its children

    Widget AsRow(const Flow& flow = {}) const {
        Stack(ui::Orientation::Horizontal, flow);
        return *this;
    }
    Widget AsColumn(const Flow& flow = {}) const {
        Stack(ui::Orientation::Vertical, flow);
        return *this;
    }

    // Its look and behaviour

    /// Keeps its caption at a phrase of the table, in the player's language.
    Widget Phrase(std::string_view key) const {
        BindPhrase(key);
        return *this;
    }
    /// The same, written in capitals in every language: for a set of names that must read alike.
    Widget PhraseInCapitals(std::string_view key) const {
        BindPhrase(key, true);
        return *this;
    }
    Widget FontSize(float size) const {
        Caption().fontSize = size;
        Caption().minFontSize = size * 0.6f;
        return *this;
    }
    Widget Align(engine::Vec2 anchor) const {
        Caption().align = anchor;
        return *this;
    }
    /// For a caption that shows what a player typed: no tags, no translation, and cut short.
    Widget PlayerText() const {
        ShowPlayerText();
        return *this;
    }
    Widget Colored(engine::Color color) const {
        component->color = color;
        return *this;
    }
    Widget Rounded(float radius) const {
        Object().template Get<ui::Image>()->cornerRadius = radius;
        return *this;
    }
    Widget Hidden() const {
        Object().SetActive(false);
        return *this;
    }
    /// `.OnClick("Close", panel, &GaragePanel::Close)`, or a name and any function.
    template <class... Handler>
    Widget OnClick(std::string name, Handler&&... handler) const {
        component->Bind(std::move(name), std::forward<Handler>(handler)...);
        return *this;
    }

private:
    T* component;
};

/// Makes `object` the root of a screen. A higher sort order lies on top.
Widget<ui::Canvas> MakeCanvas(engine::Object& object, int sortOrder = 0);

}  // namespace Tarmavion::Content
