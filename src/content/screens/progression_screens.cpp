/*
 * Builds the widgets that show quests: a hidden quest window, a menu tile that refers to that
 * window, and a toast on a canvas of its own. The code here lays out nodes and stores references
 * to them in components; it sets no wording, so the texts are left to those components. The window
 * has to exist before the tile, because the tile takes the panel by reference. The daily slots of
 * the quest catalogue decide how many rows the window gets, and the numbering of the quest kinds
 * decides the order of its icons.
 */
#include "content/screens/progression_screens.h"

#include <fmt/format.h>

#include "content/screens/notice_band.h"
#include "engine/ui/modal.h"
#include "player_data/progression/rules/quest_catalog.h"
#include "player_data/progression/screens/menu_tile.h"
#include "player_data/progression/screens/quest_panel.h"
#include "player_data/progression/screens/quest_row.h"
#include "player_data/progression/screens/toast.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Progression;

namespace {

// Higher than the orders of the driving screens: 50 for the pause screen, 40 for telemetry and 12
// for the siren panel.
constexpr int ToastSortOrder = 900;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. A value without a case falls through to the general quest icon.
Icon IconOf(QuestKind kind) {
    switch (kind) {
        case QuestKind::DriveMeters: return Icon::SteeringWheel;
        case QuestKind::TopSpeedKmh: return Icon::Gauge;
        case QuestKind::DriftCoins: return Icon::Tyre;
        case QuestKind::CareerJobs: return Icon::Briefcase;
        case QuestKind::TaxiRides: return Icon::Car;
        case QuestKind::Deliveries: return Icon::Pin;
        case QuestKind::ParkingJobs: return Icon::Parking;
        case QuestKind::ParkingStars: return Icon::Star;
        case QuestKind::CrushStars: return Icon::Bolt;
        case QuestKind::CitySprints: return Icon::Clock;
        case QuestKind::DragRuns: return Icon::Flag;
        case QuestKind::Jumps: return Icon::ArrowUp;
        case QuestKind::SmashProps: return Icon::Cone;
        case QuestKind::FreeRoamChallenges: return Icon::Target;
        case QuestKind::Airdrops: return Icon::Crate;
    }
    return Icon::Quests;
}

/// An amber icon on a faint amber tile.
Widget<ui::Image> AddEmblem(Node parent, Icon icon, float size, float leftMargin,
                            std::string name = "Emblem") {
    // Corner and icon scale with the tile: at a size of 64 the corner radius is 16 and the icon
    // about 40.
    const auto tile =
        parent.Shape(std::move(name), TuningUiTheme::Accent.WithAlpha(0.14f), size * 0.25f)
            .At(Anchor::Left, {leftMargin, 0})
            .Size(size, size);
    // Returns the icon, not the tile around it. A caller that wants to hide the whole emblem must
    // go up to the icon's parent, as the toast does for its warning.
    return tile.Image("Icon", icon, size * 0.62f, TuningUiTheme::Accent).At(Anchor::Center);
}

// Builds one card with its row component on the card itself, so the canvas group covers the
// marker, the texts and the button together. Quest rows and the bonus row both come from here.
ProgressionQuestRow& AddQuestRow(Node list, std::string name, Icon icon) {
    const auto card = list.Card(std::move(name)).Height(84).Grow();
    auto& row = card.Add<ProgressionQuestRow>();
    row.group = card.Add<ui::CanvasGroup>();
    // Takes its colour from the component just added, so the row must be created before its
    // marker. The same holds for rewardInset further down.
    row.readyMarker = card.Shape("Ready", row.readyColor, 3).AlongLeft(6, {0, 14}).Hidden();
    row.icon = AddEmblem(card, icon, 64, 20);

    // The three parts are spaced by hand: the emblem ends at 20 + 64 = 84, the goal runs from 108
    // to 108 + 660 = 768, and the reward begins at 790. Changing one means checking the others.
    const auto goal = card.Group("Goal").At(Anchor::Left, {108, 0}).Size(660, 60);
    // Title and progress share the same strip, 40 high. The inset of 190 on the right keeps a long
    // title out from under the progress text.
    row.title = goal.Label("Title").AlongTop(40, {0, 0, 190, 0});
    row.progress = goal.Label("Progress", "", TextRole::Caption).AlongTop(40).Align(Anchor::Right);
    row.fill = goal.ProgressBar("Bar").AlongBottom(10);

    const auto reward = card.Label("Reward")
                            .Fill({790, 0, row.rewardInset, 0})
                            .Align(Anchor::Right)
                            .Colored(TuningUiTheme::Accent);
    row.reward = reward;
    row.rewardRect = reward.Box();

    const auto claim = card.Button("Claim", "", Tone::Primary).At(Anchor::Right, {-20, 0});
    row.claim = claim.Size(204, 60);
    row.claimBackground = claim.Object().Get<ui::Image>();
    row.claimLabel = claim.Caption();
    // The row colours the button itself, also while it cannot be clicked.
    claim->colors = {.disabled = Colors::White};
    // The content keeps its full alpha as well, so the caption is not faded on top of the colours
    // the row has chosen.
    claim->disabledContentAlpha = 1.0f;
    return row;
}

// The level number takes the left 270 and the experience group starts at 290, which leaves a gap
// of 20. Inside the group the two labels share one strip, one at the left and one at the right,
// above the bar.
void AddLevelHeader(Node window, ProgressionQuestPanel& panel) {
    const auto header = window.Group("Level").Height(84);
    panel.levelLabel =
        header.Label("Number", "", TextRole::Display).AlongLeft(270).Colored(TuningUiTheme::Accent);

    const auto xp = header.Group("Experience").Fill({290, 10, 0, 8});
    panel.xpLabel = xp.Label("Xp").AlongTop(40);
    panel.nextReward =
        xp.Label("Next Reward", "", TextRole::Caption).AlongTop(40).Align(Anchor::Right);
    panel.xpFill = xp.ProgressBar("Bar").AlongBottom(16);
}

void AddTabs(Node window, ProgressionQuestPanel& panel) {
    const auto tabs = window.Row("Tabs", {.spacing = 12}).Height(64);
    const auto daily = tabs.Tab("Daily", "").Width(280);
    const auto weekly = tabs.Tab("Weekly", "").Width(280);
    // Replaces the tab style's own tints with the default colour block on both tabs. Their
    // background images go to the panel below, next to their captions.
    daily->colors = weekly->colors = {};

    panel.dailyTab = daily;
    panel.dailyTabBackground = daily.Object().Get<ui::Image>();
    panel.dailyTabLabel = daily.Caption();
    panel.weeklyTab = weekly;
    panel.weeklyTabBackground = weekly.Object().Get<ui::Image>();
    panel.weeklyTabLabel = weekly.Caption();
    panel.resetLabel = tabs.Label("Reset", "", TextRole::Caption).Grow().Align(Anchor::Right);
}

}  // namespace

// The component sits on the backdrop, the outermost node, so the window and its rows are all
// beneath it. The returned reference is what AddLevelTile needs.
ProgressionQuestPanel& AddQuestPanel(Node screen) {
    const auto backdrop = screen.Backdrop("QuestPanel").Hidden();
    auto& panel = backdrop.Add<ProgressionQuestPanel>();
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Size(1480, 980);
    window.AsColumn({.spacing = 18, .padding = {40, 32}});

    const auto heading = window.Row("Heading").Height(76);
    panel.title = heading.Label("Title", "", TextRole::Title).Grow();
    panel.close = heading.IconButton("Close", Icon::Close);
    AddLevelHeader(window, panel);
    AddTabs(window, panel);

    const auto list = window.Column("Rows", {.spacing = 10}).Grow();
    // One row for each daily slot, added in slot order, so panel.rows[i] belongs to slot i. The
    // weekly tab gets no rows of its own here; a weekly list longer than the daily one would find
    // no row for the rest.
    for (std::size_t i = 0; i < QuestCatalog::Daily().slots.size(); ++i) {
        panel.rows.push_back(AddQuestRow(list, fmt::format("Quest {}", i), Icon::Quests));
    }
    // Kept out of panel.rows, so that the indexes there match quest slots alone.
    panel.bonusRow = AddQuestRow(list, "Bonus", Icon::Gift);
    // Entry k of kindIcons is the picture of the kind whose value is k. That needs the kinds to be
    // numbered from 0 without gaps; a value without a case still adds an icon, so the later
    // entries keep their places.
    for (int kind = 0; kind < QuestKindCount; ++kind) {
        panel.kindIcons.push_back(IconSprite(IconOf(static_cast<QuestKind>(kind))));
    }
    return panel;
}

Widget<ui::Button> AddLevelTile(Node parent, ProgressionQuestPanel& panel) {
    const auto button = parent.CardButton("Quests").At(Anchor::Center).Size(400, 104);
    AddEmblem(button, Icon::Quests, 68, 18);
    const auto summary = button.Group("Summary").Fill({104, 24, 24, 16});
    const auto title = summary.Label("Title", "", TextRole::Heading).AlongTop(44, {0, 0, 110, 0});
    const auto level =
        summary.Label("Level").AlongTop(44).Align(Anchor::Right).Colored(TuningUiTheme::Accent);
    const auto bar = summary.ProgressBar("Bar").AlongBottom(10);
    const auto badge = button.Badge("Badge").At(Anchor::TopRight, {12, 12});

    // The function captures the widgets above by reference, so it must run before AddLevelTile
    // returns. It fills in the button, the labels and the panel as the component is added.
    button.Object().AddWith<ProgressionMenuTile>([&](ProgressionMenuTile& tile) {
        tile.button = button;
        tile.title = title;
        tile.level = level;
        tile.xpFill = bar;
        tile.badge = badge;
        tile.badgeCount = badge.Caption();
        tile.panel = panel;
    });
    return button;
}

void BuildProgressionToast(Object& root) {
    const auto canvas = MakeCanvas(root, ToastSortOrder);
    // A toast only informs, so its canvas does not claim the pointer from the screens under it.
    canvas->takesPointer = false;
    auto& toast = root.Add<ProgressionToast>();
    toast.canvas = canvas;
    toast.group = root.Add<ui::CanvasGroup>();

    const auto plate = canvas.SafeArea()
                           .Panel("Plate")
                           .At(Anchor::Top, NoticeBand::At(NoticeBand::Row::Progress))
                           .Size(NoticeBand::Width, NoticeBand::Height);
    plate.Add<ui::Notice>();
    toast.rewardIcon = AddEmblem(plate, Icon::Trophy, 80, 20);
    toast.warningIcon = AddEmblem(plate, Icon::Warning, 80, 20, "Warning Emblem");
    // Both emblems stand on the same spot, so one of them has to be off. AddEmblem gave back the
    // icon, hence the step up to its parent: switching off the icon alone would leave the amber
    // tile lying over the reward emblem.
    toast.warningIcon->Owner().Parent()->SetActive(false);
    const auto lines = plate.Column("Lines", {.spacing = 2, .align = Anchor::Left});
    // The emblem ends at 20 + 80 = 100, so the text starts 24 to the right of it.
    lines.Fill({124, 0, 24, 0});
    toast.heading =
        lines.Label("Heading", "", TextRole::Heading).Height(42).Colored(TuningUiTheme::Accent);
    toast.body = lines.Label("Body").Height(38);
}

}  // namespace Tarmavion::Content
