/*
 * Lays out the engine and gearbox editor, its chart and the upgrade shop, and wires them to a
 * VehiclePerformancePanel. AddPerformanceEditor builds the editor with one tall chart, while
 * AddPerformanceScreen adds the shop and swaps the chart's gear list for a card of its own. Both
 * create the panel component first and pass it through the builders, which fill in its references.
 * Several areas are laid over each other on purpose, to be shown in turn by the panel.
 */
#include "content/screens/performance_screen.h"

#include "tuning/editor/vehicle_performance_graph.h"
#include "tuning/editor/vehicle_performance_panel.h"
#include "tuning/hub/tuning_menu.h"
#include "tuning/icons/vehicle_upgrade_icon.h"
#include "tuning/upgrades/vehicle_upgrade_panel.h"

namespace Tarmavion::Content {

using namespace engine;
using Panel = VehiclePerformancePanel;
using Shop = VehicleUpgradePanel;

namespace {

// The number of gear rows built whatever the car; gearIndex tells the panel which gear each one
// stands for.
constexpr int GearRows = 8;
constexpr float RowHeight = 64.0f, Padding = 28.0f, Gap = 24.0f;
// The editor's width also places the right-hand column, which starts at EditorWidth + Gap = 1084.
// Tabs and reset rows are both 64 high, so the pages keep 28 + 64 + 16 = 108 units clear at the
// top and at the bottom.
constexpr float EditorWidth = 1060.0f, TabsHeight = 64.0f, ResetsHeight = 64.0f;
// The height of the shop's stats card; the chart on the full screen starts below it, at 400 + 24 =
// 424.
constexpr float StatsHeight = 400.0f;
/// Where the pages lie inside the editor: under the tabs, over the reset buttons.
constexpr float PagesTop = Padding + TabsHeight + 16.0f,
                PagesBottom = Padding + ResetsHeight + 16.0f;

/// A caption, a slider between minus and plus, and the figure; a gear also shows its speed.
Panel::Control AddControl(Node list, std::string key, std::string_view phrase, int gear = -1,
                          bool speedColumn = false) {
    // Takes its copy of the key before the next statements move it away. Gear indices start at 0
    // and names at 1, so index 0 gives "Gear 1".
    const std::string name = gear < 0 ? key : "Gear " + std::to_string(gear + 1);
    const auto row = list.Row(name, {.spacing = 12}).Height(RowHeight);
    Panel::Control control{.key = std::move(key), .gearIndex = gear, .row = row};
    const auto label = row.Label("Caption").FontSize(26).Width(290);
    // Gears pass an empty phrase and keep a blank caption here, since their text depends on the
    // gear's number.
    if (!phrase.empty()) label.Phrase(phrase);
    control.label = label;
    control.minus = row.IconButton("Minus", Icon::Minus, Tone::Secondary, 56);
    // The slider takes what the fixed columns leave. In a row 1004 wide that is 342 units with the
    // speed column (602 of columns, 60 of gaps) and 444 without it.
    control.slider = row.Slider("Slider").Grow();
    control.plus = row.IconButton("Plus", Icon::Plus, Tone::Secondary, 56);
    control.value = row.Label("Value").FontSize(26).Width(110).Align(Anchor::Right);
    if (gear >= 0) {
        const auto speed = row.Label("Speed").FontSize(24).Width(90).Align(Anchor::Right);
        control.speedValue = speed.Colored(TuningUiTheme::Accent);
    } else if (speedColumn) {
        row.Group("Speed").Width(90);  // keeps the sliders in line with the gears'
    }
    return control;
}

// The order of these calls is the order on the page. The rows have no speed column, as no gear
// stands beside them to line up with.
void AddEnginePage(Node pages, Panel& panel) {
    const auto page = pages.Group("Engine Page").AsColumn({.spacing = 10});
    panel.enginePage = page;
    panel.controls.push_back(AddControl(page, "torque", "performance.torque"));
    panel.controls.push_back(AddControl(page, "peak", "performance.peak"));
    panel.controls.push_back(AddControl(page, "redline", "performance.redline"));
    panel.controls.push_back(AddControl(page, "inertia", "performance.inertia"));
}

// A scrolling list, since its eleven rows take 11 * 64 + 10 * 10 = 804 units. Rows must go into
// Items(), the part that scrolls, and not into the page itself.
void AddGearboxPage(Node pages, Panel& panel) {
    const auto page = pages.List("Gearbox Page", ui::Orientation::Vertical, {.spacing = 10});
    panel.gearboxPage = page;
    panel.gearboxScroll = page;
    const auto items = page.Items();
    // These three belong to no gear, hence -1, but reserve the speed column so that their sliders
    // match those below.
    panel.controls.push_back(AddControl(items, "final", "performance.final", -1, true));
    panel.controls.push_back(AddControl(items, "shift", "performance.shift", -1, true));
    panel.controls.push_back(AddControl(items, "delay", "performance.delay", -1, true));
    // All gear rows share the key "gear", so they can be told apart only by gearIndex.
    for (int gear = 0; gear < GearRows; ++gear)
        panel.controls.push_back(AddControl(items, "gear", "", gear));
}

// The first tab's caption comes from the caller, because it opens the upgrades on the full screen
// and the engine settings in the editor alone. The car's name gets what the tabs leave: 1004 - 320
// - 260 - 24 = 400 units.
void AddTabs(Node editor, Panel& panel, std::string_view firstTab) {
    const auto tabs =
        editor.Row("Tabs", {.spacing = 12}).AlongTop(TabsHeight, {Padding, 0, Padding, Padding});
    panel.engineTab = tabs.Tab("Engine", "", true).Phrase(firstTab).Width(320);
    panel.gearboxTab = tabs.Tab("Gearbox", "").Phrase("performance.gearbox").Width(260);
    panel.vehicleTitle = tabs.Label("Car", "", TextRole::Heading)
                             .Align(Anchor::Right)
                             .Colored(TuningUiTheme::Muted)
                             .Grow();
}

// The spacer pushes the buttons to the right, though they nearly fill the row: three of 320 and
// three gaps of 12 make 996 of 1004 units. A fourth button or a wider one would not fit. The row
// is returned so that the caller can keep it as a card to show or hide.
Widget<ui::StackLayout> AddResets(Node editor, Panel& panel) {
    const auto row = editor.Row("Resets", {.spacing = 12})
                         .AlongBottom(ResetsHeight, {Padding, Padding, Padding, 0});
    row.Spacer();
    const auto reset = [&](std::string name, std::string_view phrase) {
        return row.Button(std::move(name), "", Tone::Secondary, Icon::Refresh)
            .Phrase(phrase)
            .FontSize(24)
            .Size(320, ResetsHeight);
    };
    panel.resetEngine = reset("Reset Engine", "performance.reset_engine");
    panel.resetGearbox = reset("Reset Gearbox", "performance.reset_gearbox");
    panel.resetAll = reset("Reset All", "performance.reset_all");
    return row;
}

/// The chart with its figures and, without the shop, the gear list under it.
void AddChart(Widget<ui::Image> card, Panel& panel, float plotHeight, bool withSpeeds) {
    card.AsColumn({.spacing = 10, .padding = Padding});
    card.Label("Heading", "", TextRole::Heading).Phrase("performance.chart").Height(40);
    panel.output = card.Label("Output", "", TextRole::Body).Height(36);
    const auto plot = card.Shape("Plot", TuningUiTheme::Surface, 12).Height(plotHeight);
    // The graph has a group of its own, 16 units inside the plot, so its curves stay off the
    // rounded edge.
    panel.graph = plot.Group("Graph").Fill(16).Add<VehiclePerformanceGraph>();
    // Its second line holds the lowest and the highest rpm, each under its end of the axis.
    panel.chartScale = card.Paragraph("Scale").FontSize(20).Colored(TuningUiTheme::Muted);
    panel.chartScale->spreadGaps = true;
    const auto legend = card.Paragraph("Legend").Phrase("performance.legend.neutral").FontSize(20);
    legend.Colored(TuningUiTheme::Muted);
    panel.graphLegend = legend;
    // Leaves gearHeading and gearSpeeds unset, and AddSpeedsCard then has to supply them. A screen
    // uses one way or the other, as both fill the same two fields.
    if (!withSpeeds) return;
    panel.gearHeading =
        card.Label("Speeds Heading", "", TextRole::Heading).Phrase("performance.speeds").Height(40);
    panel.gearSpeeds = card.Paragraph("Speeds").FontSize(24);
}

void AddSpeedsCard(Widget<ui::Image> card, Panel& panel) {
    card.AsColumn({.spacing = 12, .padding = Padding});
    panel.gearHeading =
        card.Label("Heading", "", TextRole::Heading).Phrase("performance.speeds").Height(40);
    panel.gearSpeeds = card.Paragraph("Speeds").FontSize(26);
}

// The shop

Shop::Category AddCategory(Node column, int part) {
    // Names of the objects, not captions, which start empty. `part` indexes this table directly,
    // so it must lie between 0 and 6.
    static constexpr const char* Names[] = {"Engine", "ECU",   "Turbo",     "Intake",
                                            "Brakes", "Tires", "Suspension"};
    const auto button = column.Tab(Names[part], "").Height(72);
    // The left inset clears the icon, which ends at 16 + 40 = 56, by 12 units.
    Widget(button.Caption()).Fill({68, 0, 86, 0}).Align(Anchor::Left);
    const auto progress = button.Label("Progress").FontSize(24).AlongRight(80, {0, 0, 16, 0});
    auto& icon =
        button.Group("Icon").Size(40, 40).At(Anchor::Left, {16, 0}).Add<VehicleUpgradeIcon>();
    // The icon lies over the button, so it must let taps through to it.
    icon.pointerTarget = false;
    return {.button = button,
            .label = button.Caption(),
            .progress = progress.Align(Anchor::Right),
            .icon = icon};
}

// Builds one card for a stage; the tall shape leaves the title and status on top, the icon in the
// middle and the price at the foot.
Shop::Stage AddStage(Node list, int stage) {
    const auto card = list.CardButton("Stage " + std::to_string(stage)).Size(210, 330);
    card->targetGraphic->color = TuningUiTheme::Control;
    Shop::Stage made{.button = card};
    made.title = card.Label("Title", "", TextRole::Heading).AlongTop(44, {18, 0, 54, 20});
    auto& icon =
        card.Group("Icon").Size(104, 104).At(Anchor::Center, {0, 8}).Add<VehicleUpgradeIcon>();
    icon.pointerTarget = false;
    made.icon = icon;
    // Shares the title's strip. The title stops 54 units from the right edge and the status ends
    // 14 from it, so a status up to 40 units wide stays clear of the title.
    made.status =
        card.Label("Status").FontSize(30).Align(Anchor::Right).AlongTop(44, {18, 0, 14, 20});
    made.price = card.Paragraph("Price").FontSize(22).AlongBottom(64, {18, 16, 18, 0});
    // Text sits on the bottom edge, so prices of one line and of two end at the same height across
    // the cards.
    made.price->align = Anchor::Bottom;
    // A clear shape with a border alone, so the card shows through it; the panel keeps it to mark
    // a card.
    const auto outline = card.Shape("Outline", Colors::Clear, 16);
    outline->borderWidth = 4.0f;
    outline->borderColor = TuningUiTheme::Accent;
    made.outline = outline;
    return made;
}

Shop::StatRow AddStatRow(Node card, Shop::Stat stat) {
    // Indexed by the value of the enum, so the order here must match that of Shop::Stat, and a new
    // stat needs a name as well.
    static constexpr const char* Names[] = {"Speed", "Engine", "Brakes", "Control"};
    const auto block = card.Column(Names[static_cast<int>(stat)], {.spacing = 6}).Height(64);
    const auto line = block.Row("Line").Height(34);
    Shop::StatRow row{.stat = stat};
    row.label = line.Label("Caption").FontSize(24).Colored(TuningUiTheme::Muted).Grow();
    row.value = line.Label("Value").FontSize(26).Width(300).Align(Anchor::Right);
    const auto bar = block.ProgressBar("Bar").Height(10);
    row.fill = bar;
    // Under the bar of the smaller figure, so that it shows only as far as it reaches beyond it.
    const auto preview = bar.Shape("Preview", Shop::Improvement, ui::Image::Round);
    // A horizontal fill cuts the preview to a fraction of the bar's width. With the bar at 0.4 and
    // the preview at 0.6, just the stretch between the two is seen.
    preview->fill = ui::ImageFill::Horizontal;
    preview.Object().SetSiblingIndex(0);
    row.previewFill = preview;
    return row;
}

// Builds the shop in the same body as the editor and links it to the panel. It is returned so that
// the caller can give it the balance, which is not known here.
Shop& AddShop(Node body, Panel& panel) {
    const auto area = body.Group("Shop");
    auto& shop = area.Add<Shop>();
    panel.upgrades = shop;

    // Covers the editor's inner width of 1004 and starts below the tabs, which stay in reach. At
    // the foot it keeps only the padding, so it runs over the strip of the reset buttons and
    // cannot share the screen with them.
    const auto left =
        area.Group("Parts").AlongLeft(EditorWidth - 2 * Padding, {Padding, Padding, 0, PagesTop});
    const auto column = left.Column("Categories", {.spacing = 10}).AlongLeft(340);
    // Position in the list is the part's number, so the categories must be added in this order.
    for (int part = 0; part < 7; ++part) shop.categories.push_back(AddCategory(column, part));

    // Starts 20 units to the right of the 340-unit category column.
    const auto stages = left.Column("Stages", {.spacing = 16}).Fill({360, 0, 0, 0});
    const auto list =
        stages.List("Cards", ui::Orientation::Horizontal, {.spacing = 16}).Height(350);
    shop.scroll = list;
    // Six cards, as stage 0 is included, so a card's position equals its stage. They take 6 * 210
    // + 5 * 16 = 1340 units, more than the 644 left to them, which is why the list scrolls
    // sideways.
    for (int stage = 0; stage <= 5; ++stage) shop.stages.push_back(AddStage(list.Items(), stage));
    shop.requirement = stages.Paragraph("Requirement").FontSize(24).Colored(TuningUiTheme::Muted);
    // Takes up the spare height, so the buttons stay at the bottom however long the requirement
    // text is.
    stages.Spacer();
    const auto action = stages.Button("Action", "", Tone::Primary).FontSize(30).Height(84);
    shop.action = action;
    shop.actionLabel = action.Caption();
    const auto reward = stages.Button("Watch", "", Tone::Secondary, Icon::Video).Height(72);
    shop.rewardAction = reward;
    shop.rewardLabel = reward.Caption();

    const auto stats = area.Panel("Stats").AlongTop(StatsHeight, {EditorWidth + Gap, 0, 0, 0});
    stats.AsColumn({.spacing = 14, .padding = Padding});
    stats.Label("Heading", "", TextRole::Heading).Phrase("upgrades.title").Height(40);
    using enum Shop::Stat;
    for (const Shop::Stat stat : {Speed, Engine, Brakes, Control})
        shop.statsRows.push_back(AddStatRow(stats, stat));
    return shop;
}

// Both pages fill the same rectangle, and the panel has to show one at a time. The reset row is
// left to the caller, because the full screen needs a reference to it.
Widget<ui::Image> AddEditor(Node body, Panel& panel, std::string_view firstTab) {
    const auto editor = body.Panel("Editor").AlongLeft(EditorWidth);
    AddTabs(editor, panel, firstTab);
    const auto pages = editor.Group("Pages").Fill({Padding, PagesBottom, Padding, PagesTop});
    AddEnginePage(pages, panel);
    AddGearboxPage(pages, panel);
    return editor;
}

}  // namespace

// Puts the component on `host` and the widgets in `region`. No shop, category menu or separate
// cards are linked here, so those references of the panel stay as they were made.
Panel& AddPerformanceEditor(Node host, Node region) {
    auto& panel = host.Add<Panel>();
    const auto editor = AddEditor(region, panel, "performance.engine");
    AddResets(editor, panel);
    AddChart(region.Panel("Chart").Fill({EditorWidth + Gap, 0, 0, 0}), panel, 360, true);
    return panel;
}

void AddPerformanceScreen(const TuningPage& page) {
    page.title.Phrase("performance.title");
    auto& panel = page.root.Add<Panel>();
    panel.categoryMenu = page.menu.categoryMenu;
    page.back.OnClick("Close", panel, &Panel::Close);

    const Node body = page.body;
    const auto editor = AddEditor(body, panel, "upgrades.title");
    // Kept so that the resets can give way to the shop, which lies over them.
    panel.settingsCard = AddResets(editor, panel);
    AddShop(body, panel).balance = page.balance;
    const auto chart = body.Panel("Chart").Fill({EditorWidth + Gap, 0, 0, StatsHeight + Gap});
    AddChart(chart, panel, 150, false);
    // Must follow AddChart, which has just pointed this field at the legend's paragraph. From here
    // on it means the whole chart card, so hiding the legend hides the chart.
    panel.graphLegend = chart;
    // Fills the entire right-hand column, the same place as the stats card and the chart, so it is
    // an alternative to them.
    const auto speeds = body.Panel("Speeds").Fill({EditorWidth + Gap, 0, 0, 0});
    AddSpeedsCard(speeds, panel);
    panel.indicatorsCard = speeds;
}

}  // namespace Tarmavion::Content
