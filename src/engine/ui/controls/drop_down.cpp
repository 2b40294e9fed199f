/*
 * Keeps a chosen index within a list of options and builds the list as a temporary popup under the
 * root canvas. Opening creates a clear cover over the screen, a scrolling plate beside the control
 * and a button for each option; choosing or pressing the cover destroys it all. `popup` is the
 * only record of being open, so opening twice or closing twice does nothing. Rows hold indices
 * into the options, which is why replacing the options closes the list first.
 */
#include "engine/ui/controls/drop_down.h"

#include <fmt/format.h>

#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text/label.h"

namespace engine::ui {
namespace {

constexpr int PopupSortOrder = 30000;
constexpr float Gap = 8.0f;  ///< between the control and its list, and around the rows

}  // namespace

void DropDown::SetOptions(std::vector<std::string> newOptions) {
    Close();
    options = std::move(newOptions);
    SetValueSilently(value);
}

void DropDown::SetValue(int index) {
    const int before = value;
    SetValueSilently(index);
    // Compares after clamping, so an index past the end raises nothing when the last option was
    // already chosen.
    if (value != before) changed.Raise(value);
}

void DropDown::SetValueSilently(int index) {
    // With no options the upper bound is 0 rather than -1, so the value rests at 0 and the caption
    // is emptied without indexing.
    value = Clamp(index, 0, std::max(0, static_cast<int>(options.size()) - 1));
    if (caption) caption->SetText(options.empty() ? std::string_view() : options[value]);
}

void DropDown::OnDisable() {
    Control::OnDisable();
    Close();
}

void DropDown::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) Open();
}

void DropDown::Open() {
    const Canvas* root = GetBox().RootCanvas();
    if (popup || options.empty() || !root) return;

    // The popup covers the screen, so that a press anywhere else only closes it.
    Image& cover = AddChild<Image>(root->Owner(), "Options");
    popup = cover.Owner();
    cover.color = Colors::Clear;
    cover.GetBox().Stretch();
    // On a screen of another shape the control is elsewhere, and the list would be left behind.
    cover.GetBox().resized.Connect([self = Ref<DropDown>(*this), size = Screen::Size()] {
        if (self && Screen::Size() != size) self->Close();
    });
    popup->Add<LayoutSize>().ignoreLayout = true;
    popup->Add<Button>().Bind("Close", *this, &DropDown::Close);
    popup->AddWith<Canvas>([](Canvas& canvas) {
        canvas.overrideSorting = true;
        canvas.sortOrder = PopupSortOrder;
    });

    ScrollView& list = AddList(cover.GetBox());
    for (int i = 0; i < static_cast<int>(options.size()); ++i) AddRow(list.content->Owner(), i);
    // The rows need their final places before `Reveal` can measure where the chosen one lies.
    RebuildLayout(list.GetBox());
    list.Reveal(Box::Of(list.content->Owner().Child(value)));
}

void DropDown::Close() {
    if (!popup) return;
    popup->SetActive(false);
    // `popup` is emptied before the object is destroyed, so the control already counts as closed
    // during that call.
    std::exchange(popup, nullptr)->Destroy();
}

ScrollView& DropDown::AddList(Box& cover) {
    const Rect control = GetBox().ScreenRect();
    // The control's corners, measured from the cover's bottom left corner, which is the anchor
    // that the plate is placed by.
    const Vec2 low = cover.ScreenToLocal(control.Min()) - cover.LocalRect().Min();
    const Vec2 high = cover.ScreenToLocal(control.Max()) - cover.LocalRect().Min();
    const float height = rowHeight * std::min<int>(options.size(), maxVisibleRows) + 2 * Gap;
    const float under = low.y - Gap - height;
    // Below the control if it fits, else above, lowered as needed to stay under the screen's top.
    // Ten options at the default sizes give a height of 6 * 64 + 16 = 400: with `low.y` at 500 the
    // list starts at 92, but at 300 it would start at -108 and so goes above.
    const float bottom = under >= 0.0f ? under : std::min(high.y + Gap, cover.Height() - height);

    Image& plate = AddChild<Image>(cover.Owner(), "List");
    plate.GetBox().Place(Anchor::BottomLeft, {low.x, bottom}, {high.x - low.x, height});
    plate.color = listColor;
    plate.cornerRadius = cornerRadius;
    plate.glowWidth = 24.0f;

    ScrollView& list = plate.Owner().Add<ScrollView>();
    list.viewport = AddChild<Mask>(plate.Owner(), "Viewport").GetBox();
    list.viewport->Stretch(Gap);
    list.content = AddChild<StackLayout>(list.viewport->Owner(), "Content").GetBox();
    list.content->Place(Anchor::TopLeft, Vec2(0.0f), list.viewport->Size());
    list.content->Owner().Add<LayoutSize>().fitHeight = true;
    return list;
}

void DropDown::AddRow(Object& rows, int index) {
    Image& row = AddChild<Image>(rows, fmt::format("Option {}", index));
    row.GetBox().SetHeight(rowHeight);
    row.color = index == value ? chosenColor : listColor;
    row.cornerRadius = cornerRadius * 0.7f;
    Button& button = row.Owner().Add<Button>();
    button.colors.highlighted = Colors::White.Shaded(1.3f);
    button.Bind("Choose", [self = Ref<DropDown>(*this), index] {
        // Closing comes first, so handlers of `changed` find the list closed and may open it or
        // replace the options.
        self->Close();
        self->SetValue(index);
    });

    Label& text = AddChild<Label>(row.Owner(), "Text");
    text.GetBox().Stretch({2 * Gap, 0.0f});
    text.SetText(options[index]);
    if (!caption) return;
    // Copies only the style part of the caption, so the row keeps its own text.
    static_cast<TextStyle&>(text) = *caption;
    text.color = caption->color;
}

}  // namespace engine::ui
