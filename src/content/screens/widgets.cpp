/*
 * Implements the builders of `Node`, which add a child object, give it components and theme
 * values, and hand it back to be placed. They start from `Group`, which covers its parent, and the
 * richer ones restyle the simpler: a panel is a recoloured card, a card a recoloured touch area. A
 * size is kept both in the box's anchors, for use outside a layout, and in `LayoutSize`, for use
 * inside one. The placing helpers write both, so the order of chained calls matters.
 */
#include "content/screens/widgets.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/ui/modal.h"
#include "engine/ui/safe_area.h"
#include "localization/localized_text.h"
#include "localization/untranslated_text.h"

namespace Tarmavion::Content {

using namespace engine;
using Theme = TuningUiTheme;

namespace {

// Leaves 18 - 8 = 10 units between the items and the bar.
constexpr float ScrollBarWidth = 8.0f;
constexpr float ScrollGutter = 18.0f;  ///< beside a list's items, for its bar

void ApplyRole(ui::Label& label, TextRole role) {
    struct Look {
        ui::FontFace font;
        float size;
    };
    using enum ui::FontFace;
    // Indexed by the value of the role, so the rows must keep the order of `TextRole`, and a new
    // role needs a row here.
    static constexpr Look ByRole[] = {{HeavyItalic, 72}, {Bold, 44},   {SemiBold, 32},
                                      {Medium, 28},      {Medium, 22}, {Bold, 30}};
    const Look& look = ByRole[static_cast<int>(role)];
    label.font = look.font;
    label.fontSize = look.size;
    // The same ratio as in `Widget::FontSize`: a title of 44 may shrink to 26.4 before it no
    // longer fits.
    label.minFontSize = look.size * 0.6f;
    label.color = role == TextRole::Caption ? Theme::Muted : Theme::Text;
    label.tabularDigits = role == TextRole::Hud;
    if (role == TextRole::Hud) label.shadowColor = Colors::Black.WithAlpha(0.6f);
}

ui::ScrollBar& AddScrollBar(const Node& list, ui::Orientation orientation) {
    const auto track = list.Shape("Scroll Bar", Palette::Hairline, ui::Image::Round);
    orientation == ui::Orientation::Vertical ? track.AlongRight(ScrollBarWidth)
                                             : track.AlongBottom(ScrollBarWidth);
    // `Shape` lets the pointer through, so the track has to ask for it. The handle does not, which
    // leaves presses on it to the track, where the `ScrollBar` sits.
    track->pointerTarget = true;
    track->hitPadding = -8.0f;
    const auto handle = track.Shape("Handle", Theme::Muted.Shaded(0.8f), ui::Image::Round);
    auto& bar = track.Add<ui::ScrollBar>();
    bar.orientation = orientation;
    bar.handle = handle.Box();
    bar.targetGraphic = handle;
    return bar;
}

/// A scroll view whose content, as yet without a layout, is as long as it needs to be.
Widget<ui::ScrollView> AddScrollView(const Node& parent, std::string name,
                                     ui::Orientation orientation) {
    const bool vertical = orientation == ui::Orientation::Vertical;
    // A touch area rather than a plain group, so that a drag which starts between two items is
    // still caught.
    const auto list = parent.TouchArea(std::move(name));
    list.Add<ui::LayoutSize>().flexible = Vec2(1.0f);
    const auto viewport = list.Group("Viewport");
    viewport.Fill(vertical ? ui::Insets(0, 0, ScrollGutter, 0) : ui::Insets(0, ScrollGutter, 0, 0));
    viewport.Add<ui::Mask>();
    const auto content = viewport.Group("Content");
    // With the pivot at its start, content that grows extends to the right and down, and its first
    // item stays where it was.
    content->SetPivot(Anchor::TopLeft);
    vertical ? content.AlongTop(0).FitHeight() : content.AlongLeft(0).FitWidth();

    // The bar is a sibling of the viewport, not a child, so the mask does not clip it.
    ui::ScrollBar& bar = AddScrollBar(list, orientation);
    return Widget(list.Object().AddWith<ui::ScrollView>([&](ui::ScrollView& view) {
        view.viewport = viewport;
        view.content = content;
        view.vertical = vertical;
        view.horizontal = !vertical;
        (vertical ? view.verticalBar : view.horizontalBar) = bar;
    }));
}

}  // namespace

Widget<ui::Canvas> MakeCanvas(Object& object, int sortOrder) {
    ui::Box::Of(object);
    auto& canvas = object.Add<ui::Canvas>();
    canvas.sortOrder = sortOrder;
    // Until the canvas is active, the reference size stands in, so that what is anchored to it has
    // a real size to measure against.
    if (!canvas.ActiveAndEnabled()) canvas.GetBox().SetSize(canvas.referenceSize);
    return Widget(canvas);
}

// Inactive children count too, so a hidden widget can be captioned. A widget without a label
// throws here, with its path, which is also how `Phrase`, `FontSize` and `Align` fail on one.
ui::Label& Node::Caption() const {
    ui::Label* label = object->GetInChildren<ui::Label>(Inactive::Include);
    if (!label) throw std::logic_error(fmt::format("\"{}\" has no label.", object->Path()));
    return *label;
}

Widget<ui::Box> Node::Child(std::string_view path) const {
    engine::Object* child = object->Find(path);
    if (!child) throw std::logic_error(fmt::format("\"{}\" has no \"{}\".", object->Path(), path));
    return Widget(ui::Box::Of(*child));
}

void Node::PlaceAt(Vec2 anchor, Vec2 offset) const {
    ui::Box& box = Box();
    // What covered its parent until now takes the size of its content instead.
    const Vec2 span = box.AnchorMax() - box.AnchorMin();
    // The axes are judged apart. A label that was given a `Width` has no span left in x and keeps
    // that width, while its height still follows the text.
    const bool hasContent = object->Get<ui::Layout>() || object->Get<ui::Label>();
    if (hasContent && span.x > 0.0f) Sizing().fitWidth = true;
    if (hasContent && span.y > 0.0f) Sizing().fitHeight = true;
    // The extra size is what a box has beyond its anchors' span. Once the anchors meet it is the
    // whole size, so a shape that merely covered its parent ends up 0 by 0 unless it is given a
    // `Size`.
    box.Place(anchor, offset, box.ExtraSize());
}

void Node::SetLength(ui::Orientation orientation, float length) const {
    const int axis = static_cast<int>(orientation);
    ui::Box& box = Box();
    Vec2 min = box.AnchorMin();
    Vec2 max = box.AnchorMax();
    Vec2 size = box.ExtraSize();
    // Both anchors move to the pivot's place in the old span: 0 and 1 with a pivot of 0.5 become
    // 0.5, so the box stays centred.
    min[axis] = max[axis] = Lerp(min[axis], max[axis], box.Pivot()[axis]);
    size[axis] = length;
    box.SetAnchors(min, max);
    box.SetExtraSize(size);

    // Tells a layout the same length and clears what would compete with it. `Grow`, `FitWidth` or
    // `FitHeight` on this axis must therefore come after the length, or they are undone.
    ui::LayoutSize& sizing = Sizing();
    sizing.preferred[axis] = length;
    sizing.minimum[axis] = -1.0f;
    sizing.flexible[axis] = 0.0f;
    (axis == 0 ? sizing.fitWidth : sizing.fitHeight) = false;
}

ui::LayoutSize& Node::Sizing() const {
    return object->GetOrAdd<ui::LayoutSize>();
}

ui::StackLayout& Node::Stack(ui::Orientation orientation, const Flow& flow) const {
    const Vec2 usual = orientation == ui::Orientation::Vertical ? Anchor::TopLeft : Anchor::Left;
    auto& stack = object->GetOrAdd<ui::StackLayout>();
    stack.orientation = orientation;
    stack.spacing = flow.spacing;
    stack.padding = flow.padding;
    // A negative x marks the alignment as unset, and y is not looked at. The other fields are
    // overwritten as well, even on a stack that already exists.
    stack.align = flow.align.x < 0.0f ? usual : flow.align;
    stack.stretch = flow.stretch;
    stack.expand = flow.expand;
    return stack;
}

void Node::BindPhrase(std::string_view key, bool capitals) const {
    auto& binder = QRX::Localization::LocalizedText::Bind(Caption(), key);
    // When the flag changes, the phrase is set once more, so that the text is written anew with or
    // without capitals.
    if (binder.capitals == capitals) return;
    binder.capitals = capitals;
    binder.SetPhraseName(key);
}

void Node::ShowPlayerText() const {
    ui::Label& label = Caption();
    label.richText = false;
    label.overflow = ui::TextOverflow::Ellipsis;
    // The marker goes on the label's own object, which for a button is a child and not this node.
    label.Owner().GetOrAdd<QRX::Localization::UntranslatedText>();
}

Widget<ui::Box> Node::Group(std::string name) const {
    return Widget(ui::AddBox(*object, std::move(name))).Fill();
}

Widget<ui::Box> Node::SafeArea(std::string name) const {
    const auto area = Group(std::move(name));
    area.Add<ui::SafeArea>();
    return area;
}

Widget<ui::StackLayout> Node::Row(std::string name, const Flow& flow) const {
    return Widget(Group(std::move(name)).Stack(ui::Orientation::Horizontal, flow));
}

Widget<ui::StackLayout> Node::Column(std::string name, const Flow& flow) const {
    return Widget(Group(std::move(name)).Stack(ui::Orientation::Vertical, flow));
}

// Adds a new grid, where `Stack` reuses the one it finds, so it is for a fresh object such as
// `Grid` and `GridList` pass.
ui::GridLayout& Node::Cells(Vec2 cellSize, float spacing, int columns) const {
    auto& grid = Add<ui::GridLayout>();
    grid.cellSize = cellSize;
    grid.spacing = Vec2(spacing);
    grid.columns = columns;
    return grid;
}

Widget<ui::GridLayout> Node::Grid(std::string name, Vec2 cellSize, float spacing,
                                  int columns) const {
    return Widget(Group(std::move(name)).Cells(cellSize, spacing, columns));
}

Widget<ui::ScrollView> Node::List(std::string name, ui::Orientation orientation,
                                  const Flow& flow) const {
    const auto list = AddScrollView(*this, std::move(name), orientation);
    list.Items().Stack(orientation, flow);
    return list;
}

Widget<ui::ScrollView> Node::GridList(std::string name, Vec2 cellSize, float spacing,
                                      int columns) const {
    const auto list = AddScrollView(*this, std::move(name), ui::Orientation::Vertical);
    list.Items().Cells(cellSize, spacing, columns);
    return list;
}

Widget<ui::ScrollView> Node::Scroller(std::string name, ui::Orientation orientation) const {
    const auto list = AddScrollView(*this, std::move(name), orientation);
    // Present because `AddScrollView` has already called `FitHeight` or `FitWidth` on the content.
    // Fitting is switched off, as this content has no layout to measure and its length is set by
    // hand.
    auto& content = *list.Items().Object().Get<ui::LayoutSize>();
    content.fitWidth = content.fitHeight = false;
    return list;
}

Widget<ui::Box> Node::Items() const {
    // Must match the names given in `AddScrollView`; on a node without them this throws.
    return Child("Viewport/Content");
}

void Node::Spacer() const {
    Group("Spacer").Grow();
}

void Node::Divider() const {
    const auto line = Shape("Divider", Palette::Hairline);
    const auto* stack = object->Get<ui::StackLayout>();
    // Only the thickness is set. The length comes from the stack's `stretch`, so a divider needs
    // that left on. Without a stack the line is taken as horizontal.
    stack && stack->orientation == ui::Orientation::Horizontal ? line.Width(2) : line.Height(2);
}

Widget<ui::Image> Node::Shape(std::string name, Color color, float cornerRadius) const {
    auto& image = Group(std::move(name)).Add<ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.pointerTarget = false;
    return Widget(image);
}

Widget<ui::Image> Node::TouchArea(std::string name) const {
    const auto area = Shape(std::move(name), Colors::Clear);
    area->pointerTarget = true;
    return area;
}

Widget<ui::Image> Node::Backdrop(std::string name) const {
    const auto backdrop = TouchArea(std::move(name)).Colored({0.01f, 0.01f, 0.02f, 0.7f});
    backdrop.Add<ui::Modal>();
    return backdrop;
}

Widget<ui::Image> Node::Card(std::string name) const {
    const auto card = TouchArea(std::move(name)).Colored(Theme::Card).Rounded(18);
    card->borderWidth = 1.5f;
    card->borderColor = Palette::Hairline;
    return card;
}

Widget<ui::Image> Node::Panel(std::string name) const {
    const auto panel = Card(std::move(name)).Colored(Theme::Surface).Rounded(28);
    panel->glowWidth = 36.0f;
    return panel;
}

Widget<ui::Image> Node::Glass(std::string name) const {
    const auto plate = Card(std::move(name)).Colored(Palette::Glass);
    // `Card` is built on a touch area, so the pointer has to be let through again.
    plate->pointerTarget = false;
    return plate;
}

Widget<ui::Label> Node::Label(std::string name, std::string_view text, TextRole role) const {
    auto& label = Group(std::move(name)).Add<ui::Label>();
    ApplyRole(label, role);
    label.SetText(text);
    label.pointerTarget = false;
    label.align = Anchor::Left;
    label.wrap = false;
    label.autoSize = true;
    return Widget(label);
}

Widget<ui::Label> Node::Paragraph(std::string name, std::string_view text, TextRole role) const {
    const auto paragraph = Label(std::move(name), text, role).Align(Anchor::TopLeft);
    paragraph->wrap = true;
    paragraph->lineSpacing = 1.1f;
    // Wrapped body text is lighter than the role's usual medium face; the other roles keep theirs.
    if (role == TextRole::Body) paragraph->font = ui::FontFace::Regular;
    return paragraph;
}

Widget<ui::Image> Node::Image(std::string name, const Picture& picture, float size,
                              Color color) const {
    const auto image = Shape(std::move(name), color).Size(size, size);
    image->sprite = picture.sprite;
    // A sprite that is not square fits inside the square instead of being distorted.
    image->keepAspect = true;
    return image;
}

Widget<ui::Image> Node::Badge(std::string name, std::string_view text) const {
    constexpr float Height = 38.0f;
    const auto badge = Shape(std::move(name), Theme::Accent, ui::Image::Round)
                           .Size(Height, Height)
                           .AsRow({.padding = {12, 0}, .align = Anchor::Center})
                           .FitWidth();
    // Undoes the fixed width that `Size` recorded, so the text decides, with 38 as the least. Text
    // 10 wide needs 10 + 24 = 34 and gets a round 38; text 40 wide gets 64.
    badge.Sizing().preferred.x = -1.0f;
    badge.Sizing().minimum.x = Height;
    badge.Label("Text", text, TextRole::Caption).Colored(Theme::OnAccent)->bold = true;
    return badge;
}

Widget<ui::Image> Node::ProgressBar(std::string name, float amount, Color color) const {
    const auto track = Shape(std::move(name), Theme::Track, ui::Image::Round).Height(12);
    const auto fill = track.Shape("Fill", color, ui::Image::Round);
    fill->fill = ui::ImageFill::Horizontal;
    fill->fillAmount = amount;
    // Object and component differ here: placing and `Rounded` act on the track, while `->` and
    // `Colored` reach the fill.
    return {track.Object(), *fill};
}

}  // namespace Tarmavion::Content
