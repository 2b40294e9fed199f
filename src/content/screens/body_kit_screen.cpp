/*
 * Lays out the body kit page and hands its pieces to a CarTuningUIManager on the page's root: two
 * button templates and the content boxes of two scrollers. Both scrollers are left empty here,
 * since the page makes no category or option itself. The two templates share MakeButtonRoot, which
 * sets up the face, the button and the outline before either adds its own children.
 */
#include "content/screens/body_kit_screen.h"

#include "tuning/body_kit/car_tuning_ui_manager.h"
#include "tuning/body_kit/tuning_category_button.h"
#include "tuning/hub/tuning_menu.h"
#include "tuning/icons/tuning_category_icon.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr float CategoryWidth = 440.0f;
constexpr float StripHeight = 196.0f;

/// Makes the template's root a button of the screens' look, with an outline for the choice.
ui::Image& MakeButtonRoot(Object& root, Color face, float radius) {
    ui::Box::Of(root).SetSize({200.0f, 72.0f});
    auto& image = root.Add<ui::Image>();
    image.color = face;
    image.cornerRadius = radius;
    image.gradientTint = Colors::White.Shaded(0.82f);
    auto& button = root.Add<ui::Button>();
    button.targetGraphic = image;
    // The state colours are based on white because the face's own colour is already on the image.
    button.colors = TuningUiTheme::Colors(Colors::White);
    auto& outline = root.Add<ui::Outline>();
    outline.color = TuningUiTheme::Accent;
    outline.width = 3.0f;
    // Off at first, so a new button is not marked as chosen.
    outline.SetEnabled(false);
    return image;
}

void BuildCategoryButton(Object& root) {
    MakeButtonRoot(root, TuningUiTheme::Control, 16.0f);
    auto& category = root.Add<TuningCategoryButton>();
    auto& icon = root.AddChild("Icon").Add<TuningCategoryIcon>();
    icon.GetBox().Place(Anchor::Left, {22.0f, 0.0f}, {46.0f, 40.0f});
    icon.color = TuningUiTheme::Text;
    // The left inset of 88 clears the icon, which starts at 22 and is 46 wide, by 20 units.
    const auto label = Node(root).Label("Text").Fill({88, 0, 18, 0});
    label->font = ui::FontFace::SemiBold;
    label->fontSize = 28.0f;
    label->align = Anchor::Left;
    category.icon = icon;
    category.label = label;
    // MakeButtonRoot added this outline, so it has to run first; otherwise there would be nothing
    // here to dereference.
    category.selectionOutline = *root.Get<ui::Outline>();
}

void BuildOptionButton(Object& root) {
    MakeButtonRoot(root, TuningUiTheme::Card.Shaded(1.5f), 20.0f);
    const Node node(root);
    const auto title = node.Label("Title");
    title->font = ui::FontFace::Bold;
    title->fontSize = 30.0f;
    title->align = Anchor::Center;
    title->wrap = true;
    const auto mark = node.Shape("Installed Mark", TuningUiTheme::Accent, ui::Image::Round)
                          .At(Anchor::TopRight, {-12, -12})
                          .Size(40, 40);
    // From 0.2 to 0.8 of the 40-unit mark, so the check is 24 units across.
    mark.Image("Check", Icon::Check, 0, TuningUiTheme::OnAccent).Span(Vec2(0.2f), Vec2(0.8f));
}

}  // namespace

void AddBodyKitPage(const TuningPage& page) {
    auto& manager = page.root.Add<CarTuningUIManager>();
    manager.focusDistance = 7.0f;  // the whole car in view, turned toward the part
    manager.categoryTemplate = MakeTemplate("Category", BuildCategoryButton);
    manager.optionTemplate = MakeTemplate("Option", BuildOptionButton);
    // Two handlers with separate keys share the button: one press closes the tuning and also
    // brings the menu back to its categories.
    page.back.OnClick("CloseTuning", manager, &CarTuningUIManager::CloseTuning)
        .OnClick("ShowCategories", page.menu, &Garage::TuningMenu::ShowCategories);

    // Both anchors lie on the left edge, so the right inset of -440 becomes the column's width.
    // The bottom inset of 196 + 24 = 220 stops it 24 units above the options strip.
    const auto side = page.body.Panel("Categories")
                          .Span({0, 0}, {0, 1}, {0, StripHeight + 24, -CategoryWidth, 0});
    const auto heading = side.Label("Heading", "", TextRole::Caption).AlongTop(40, {24, 18});
    auto& dock = heading.Object().Add<TuningDockLabel>();
    dock.label = heading;
    dock.phraseKey = "upgrades.parts";
    const auto list =
        side.Scroller("Category List", ui::Orientation::Vertical).Fill({12, 12, 12, 64});
    manager.categoryContent = list.Items().Box();

    const auto strip = page.body.Glass("Options").AlongBottom(StripHeight);
    strip.Rounded(26.0f);
    const auto row =
        strip.Scroller("Option List", ui::Orientation::Horizontal).Fill({24, 12, 24, 12});
    manager.optionsContent = row.Items().Box();
}

}  // namespace Tarmavion::Content
