/*
 * Builds the garage screen's widgets under one hidden area and stores them in a GaragePanel, which
 * holds the references that the screen works through. The panel is added before the header, the
 * sheet and the car strip, because their builders bind clicks to it or fill its fields. Car cards
 * come from the vehicle roster, and the stat rows from a fixed list.
 */
#include "content/screens/garage_screen.h"

#include "content/cars/car_portrait.h"
#include "shell/garage/garage_panel.h"
#include "shell/garage/scroll_focus.h"
#include "shell/vehicles/vehicle_roster.h"

namespace Tarmavion::Content {

using namespace engine;
using Garage::GaragePanel;

namespace {

constexpr float Margin = 40.0f, StripHeight = 250.0f, SheetWidth = 500.0f;

/// A small icon and a figure.
Widget<ui::Label> AddTag(Node row, std::string name, Icon icon, Ref<Object>& root) {
    const auto tag = row.Row(std::move(name), {.spacing = 6, .stretch = false});
    tag.Image("Icon", icon, 26, TuningUiTheme::Accent);
    // Hands out the whole tag, so that icon and figure can be shown or hidden as one. The returned
    // label is the figure alone.
    root = tag;
    return tag.Label("Amount").FontSize(24).Colored(TuningUiTheme::Accent);
}

GaragePanel::Entry AddCard(Node list, int index, const TemplatePtr& car) {
    GaragePanel::Entry entry{.index = index};
    // 250 - 16 makes the card 234 high inside a list of 250.
    const auto card = list.CardButton("Car " + std::to_string(index)).Size(320, StripHeight - 16);
    entry.button = card;
    auto& portrait = card.Shape("Picture", Colors::White, 12).AlongTop(150, 10).Add<CarPortrait>();
    portrait.car = car;
    portrait.rosterIndex = index;
    portrait.background = Color::Hex(0x3A3E46);

    card.Label("Name", car->Name()).AlongBottom(34, {18, 38}).FontSize(26);
    const auto tags = card.Row("Tags", {.spacing = 18}).AlongBottom(30, {18, 8});
    entry.price = AddTag(tags, "Price", Icon::Coin, entry.priceRoot);
    entry.reward = AddTag(tags, "Reward", Icon::Video, entry.rewardRoot);
    entry.lockIcon = card.Image("Lock", Icon::Lock, 32).At(Anchor::TopRight, {-18, -18});
    entry.selectedCheck =
        card.Image("Check", Icon::Check, 40, Palette::Good).At(Anchor::BottomRight, {-16, 16});
    // The fill is clear, so only the outline shows and the card's content stays visible through
    // it.
    const auto border = card.Shape("Border", Colors::Clear, 16);
    border->borderWidth = 4.0f;
    border->borderColor = TuningUiTheme::Accent;
    entry.previewBorder = border;
    return entry;
}

void AddCarStrip(Node area, GaragePanel& panel) {
    const auto strip = area.Row("Cars", {.stretch = false}).AlongBottom(StripHeight, {Margin, 24});
    panel.previousButton = strip.IconButton("Previous", Icon::ChevronLeft, Tone::Glass, 64)
                               .OnClick("PreviousPage", panel, &GaragePanel::PreviousPage);
    // Grow gives the list the width that is left between the two page buttons.
    const auto list = strip.List("List", ui::Orientation::Horizontal).Grow().Height(StripHeight);
    panel.nextButton = strip.IconButton("Next", Icon::ChevronRight, Tone::Glass, 64)
                           .OnClick("NextPage", panel, &GaragePanel::NextPage);
    list.Add<Garage::GarageScrollFocus>();
    panel.carScroll = list;
    for (int index = 0; index < TarmavionVehicleRoster::Count(); ++index) {
        // An index without a template gets no card, so a place in `entries` may differ from the
        // roster index. If index 1 had none, car 2 would sit at place 1; `entry.index` still says
        // 2.
        if (const TemplatePtr car = TarmavionVehicleRoster::TryGet(index))
            panel.entries.push_back(AddCard(list.Items(), index, car));
    }
}

GaragePanel::StatRow AddStat(Node list, GaragePanel::Stat stat) {
    using enum GaragePanel::Stat;
    const auto line = list.Row("Stat").Height(36);
    // Braced initialisers run in order, so the caption is added to the line before the value and
    // stands to its left.
    GaragePanel::StatRow row{
        .stat = stat,
        .label = line.Label("Caption").FontSize(24).Colored(TuningUiTheme::Muted).Grow(),
        .value = line.Label("Value").FontSize(26).Width(170).Align(Anchor::Right)};
    // The bar is an item of its own in the list, below the line. For the other stats `fill` is not
    // assigned.
    if (stat == Speed || stat == PowerToWeight) row.fill = list.ProgressBar("Bar").Height(8);
    return row;
}

void AddSheet(Node area, GaragePanel& panel) {
    using enum GaragePanel::Stat;
    const auto sheet = area.Panel("Sheet").At(Anchor::TopRight, {-Margin, -148}).Width(SheetWidth);
    sheet.FitHeight().AsColumn({.spacing = 12, .padding = 28});
    sheet.Label("Heading", "", TextRole::Heading).Phrase("garage.stats").Height(40);
    // Six lines of 36, two bars of 8 and the seven gaps of 6 between them come to 274, just under
    // this height. One more stat would no longer fit without scrolling.
    const auto stats = sheet.List("Stats", ui::Orientation::Vertical, {.spacing = 6}).Height(280);
    panel.statsScroll = stats;
    for (const auto stat : {Speed, PowerToWeight, Drivetrain, Gears, Weight, RevLimit})
        panel.rows.push_back(AddStat(stats.Items(), stat));

    panel.message = sheet.Paragraph("Message").FontSize(22).Colored(Palette::Bad);
    const auto select = sheet.Button("Select", "", Tone::Primary).Height(72);
    const auto reward = sheet.Button("Watch", "", Tone::Secondary, Icon::Video).Height(72);
    // Select and Watch start with an empty caption, so the panel gets their labels along with the
    // buttons. Tuning has its phrase set here, and its button is enough.
    panel.selectButton = select;
    panel.selectLabel = select.Caption();
    panel.rewardButton = reward;
    panel.rewardLabel = reward.Caption();
    panel.tuningButton =
        sheet.Button("Tuning", "", Tone::Secondary, Icon::Wrench).Phrase("menu.tuning").Height(72);
}

}  // namespace

Widget<ui::Label> AddCoinPlate(Node row) {
    const auto plate = row.Glass("Coins").Size(260, 84);
    plate.Image("Coin", Icon::Coin, 44, TuningUiTheme::Accent).At(Anchor::Left, {20, 0});
    // The coin takes up 20 to 64 from the left, so the inset of 76 keeps the balance 12 clear of
    // it.
    return plate.Label("Balance", "", TextRole::Heading).Fill({76, 0, 24, 0}).Align(Anchor::Right);
}

GaragePanel& AddGarageScreen(Node screen) {
    const auto area = screen.SafeArea("Garage Screen").Hidden();
    auto& panel = area.Add<GaragePanel>();
    // The insets come to 40, 300, 580 and 140. They keep the region clear of the strip, of the
    // sheet with a margin on both sides, and of the header, which ends at 40 + 84 = 124. A change
    // to the strip or sheet constants moves it along.
    panel.previewRegion =
        area.Group("Preview").Fill({Margin, StripHeight + 50, SheetWidth + 2 * Margin, 140});

    area.Shape("Shade", Colors::Black.WithAlpha(0.75f)).AlongTop(200, {-200, 0})->gradientTint =
        Colors::Clear;
    const auto header = area.Row("Header", {.spacing = 24}).AlongTop(84, Margin);
    header.IconButton("Back", Icon::ArrowLeft, Tone::Glass, 84)
        .OnClick("Close", panel, &GaragePanel::Close);
    header.Label("Title", "", TextRole::Title).Phrase("garage.title").Grow();
    panel.balanceLabel = AddCoinPlate(header);
    AddSheet(area, panel);
    AddCarStrip(area, panel);
    return panel;
}

}  // namespace Tarmavion::Content
