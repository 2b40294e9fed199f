/*
 * Builds the tuning screen from one table: a strip of cards and, for each row, a hidden page that
 * the row's builder fills. A row's index ties its card, its entry in `menu.categories` and its
 * page together. The cards push those entries in table order and the pages then look them up by
 * index, so the category menu has to be built first.
 */
#include "content/screens/tuning_hub.h"

#include "content/screens/body_kit_screen.h"
#include "content/screens/garage_screen.h"
#include "content/screens/paint_screen.h"
#include "content/screens/performance_screen.h"
#include "content/screens/plate_screens.h"
#include "content/screens/suspension_screen.h"
#include "shell/garage/coin_label.h"
#include "shell/garage/garage_panel.h"
#include "tuning/hub/tuning_menu.h"

namespace Tarmavion::Content {

using namespace engine;
using Garage::TuningMenu;

namespace {

/// The screens under the tuning hub, in the order of their cards. A new screen is a line here
/// and a builder of its own.
const TuningCategory Categories[] = {
    {"Performance", "tuning.category.performance", Icon::Gauge, AddPerformanceScreen},
    {"Paint", "tuning.category.paint", Icon::Paint, AddPaintScreen},
    {"Suspension", "upgrades.suspension", Icon::Sliders, AddSuspensionScreen},
    {"Body Kit", "bodykit.title", Icon::Wrench, AddBodyKitPage},
    {"Registration", "plates.title", Icon::Car, AddRegistrationPage},
    {"Decorative Plates", "plates.decor.title", Icon::Star, AddDecorativePlatesPage},
};

constexpr float Margin = 40.0f, HeaderHeight = 84.0f, StripHeight = 190.0f;

/// A back arrow, a title and the coins, over a shade that keeps them readable over the garage.
Widget<ui::StackLayout> AddHeader(Node area) {
    // The negative side margins carry the shade 200 units past the safe area, so it also covers
    // the room kept clear beside a notch. It reaches below the header, which ends at 40 + 84 =
    // 124.
    area.Shape("Shade", Colors::Black.WithAlpha(0.75f)).AlongTop(200, {-200, 0})->gradientTint =
        Colors::Clear;
    return area.Row("Header", {.spacing = 24}).AlongTop(HeaderHeight, Margin);
}

Widget<ui::Button> AddBackArrow(Node header) {
    return header.IconButton("Back", Icon::ArrowLeft, Tone::Glass, HeaderHeight);
}

Widget<ui::Label> AddBalance(Node header) {
    const auto balance = AddCoinPlate(header);
    balance.Add<Garage::CoinLabel>();
    return balance;
}

Widget<ui::Button> AddCategoryCard(Node strip, const TuningCategory& category) {
    const auto card = strip.CardButton(category.name).Size(300, StripHeight);
    // With y up, the icon spans 164 down to 92 in a card 190 high and the name takes 18 to 90, so
    // a larger icon or caption would overlap the other.
    card.Image("Icon", category.icon, 72, TuningUiTheme::Accent).At(Anchor::Top, {0, -26});
    // Two lines, for the longer names.
    // In capitals, as some of the names are written in every language.
    card.Paragraph("Name")
        .PhraseInCapitals(category.phrase)
        .FontSize(28)
        .Align(Anchor::Center)
        .AlongBottom(72, {16, 18});
    return card;
}

void AddCategoryMenu(Node area, TuningMenu& menu) {
    const auto categories = area.Group("Categories");
    menu.categoryMenu = categories;
    const auto header = AddHeader(categories);
    AddBackArrow(header).OnClick("Leave", menu, &TuningMenu::Leave);
    header.Label("Title", "", TextRole::Title).Phrase("menu.tuning").Grow();
    AddBalance(header);

    // The list keeps 18 units under its items for the scroll bar, which leaves 214 - 18 = 196 for
    // cards of 190.
    const auto strip = categories.List("Strip", ui::Orientation::Horizontal, {.spacing = 20})
                           .AlongBottom(StripHeight + 24, {Margin, 24});
    for (const TuningCategory& category : Categories) {
        menu.categories.push_back({.tab = AddCategoryCard(strip.Items(), category)});
    }
}

void AddPage(Node area, TuningMenu& menu, int index) {
    const TuningCategory& category = Categories[index];
    const auto root = area.Group(category.name + " Screen").Hidden();
    const auto header = AddHeader(root);
    // Braced initialisers run in the order written, and three of them add to the header row, so
    // arrow, title and balance stand from left to right. The growing title pushes the balance to
    // the far end.
    const TuningPage page{
        .root = root,
        .body = root.Group("Body").Fill({Margin, Margin, Margin, Margin + HeaderHeight + 24}),
        .back = AddBackArrow(header),
        .title = header.Label("Title", "", TextRole::Title).Phrase(category.phrase).Grow(),
        .balance = AddBalance(header),
        .menu = menu,
    };
    menu.categories[index].page = root;
    category.build(page);
    // Has to follow the builder: if that has bound the arrow itself, its handler stays the only
    // one.
    if (page.back->Bindings().empty())
        page.back.OnClick("ShowCategories", menu, &TuningMenu::ShowCategories);
}

}  // namespace

TuningMenu& AddTuningScreen(Node screen, Garage::GaragePanel& garage) {
    const auto area = screen.SafeArea("Tuning Screen").Hidden();
    auto& menu = area.Add<TuningMenu>();
    menu.garage = garage;
    garage.tuningMenu = area;
    AddCategoryMenu(area, menu);
    for (int index = 0; index < std::ssize(Categories); ++index) AddPage(area, menu, index);
    return menu;
}

}  // namespace Tarmavion::Content
