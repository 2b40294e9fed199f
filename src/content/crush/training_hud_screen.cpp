/*
 * Builds the widget tree of the training HUD and stores references in ParkingTrainingHud to the
 * parts that are worded, shown or hidden later. AddTrainingHud makes the canvas, then puts the
 * driving overlay, the pause dialog, the result panel and the level grid under one safe area. Most
 * texts start empty, to be filled through the stored labels.
 */
#include "content/crush/training_hud_screen.h"

#include "content/screens/dialog.h"
#include "content/training/parking_levels_screen.h"
#include "engine/ui/canvas.h"
#include "modes/training/parking_mission_selection.h"
#include "modes/training/parking_training_hud.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// AddDriving works out its objectives panel's width from these three, so a change here resizes the
// panel along with its groups.
constexpr float GroupWidth = 150.0f;
constexpr float GroupSpacing = 12.0f;
constexpr float RowPadding = 18.0f;

// Gives null when the button has no child named "Text" or that child has no label, so a stored
// caption can be null.
Ref<ui::Label> CaptionOf(const Widget<ui::Button>& button) {
    const Object* text = button.Object().Find("Text");
    return text ? text->Get<ui::Label>() : nullptr;
}

/// One objective: an icon and its count, all groups of one width.
Ref<ui::Label> AddObjective(const Node& row, std::string name, Icon icon, Ref<Object>* group) {
    // The icon, the gap and the count take 38 + 10 + 96 = 144 of the group's 150.
    const auto made =
        row.Row(std::move(name), {.spacing = 10, .align = Anchor::Center}).Size(GroupWidth, 56);
    made.Image("Icon", icon, 38, TuningUiTheme::Accent);
    // A caller that needs the whole group, icon included, passes a place for it; the others pass
    // null.
    if (group) *group = made.Object();
    return made.Label("Count", "0/0", TextRole::Hud).Width(96);
}

void AddDriving(ParkingTrainingHud& hud, const Node& screen) {
    const auto driving = screen.Group("Driving");
    hud.driving = driving.Object();
    const auto top = driving.Glass("Status").At(Anchor::Top, {0, -24}).Size(400, 150);
    hud.level =
        top.Label("Level", "", TextRole::Heading).AlongTop(44, {0, 0, 0, 12}).Align(Anchor::Center);
    // Takes the middle of the panel, from 45 to 108 of its 150 units, between the level's name and
    // the stars.
    hud.timer = top.Label("Timer", "00:00", TextRole::Title)
                    .Span({0, 0.3f}, {1, 0.72f})
                    .Align(Anchor::Center);
    // Three stars of 36 with two gaps of 8 take 124 of the row's 160.
    const auto stars = top.Row("Stars", {.spacing = 8, .align = Anchor::Center})
                           .At(Anchor::Bottom, {0, 8})
                           .Size(160, 40);
    for (int i = 0; i < 3; ++i)
        hud.liveStars.push_back(stars.Image("Star", Icon::Star, 36, TuningUiTheme::Track));
    hud.hitCount = top.Label("Hits", "", TextRole::Hud).Hidden();

    const auto panel = driving.Glass("Objectives").At(Anchor::TopLeft, {32, -24}).Height(80);
    // Padding at both ends, two gaps and three groups: 36 + 24 + 450 = 510.
    panel.Width(RowPadding * 2 + GroupSpacing * 2 + GroupWidth * 3);
    hud.hintPanel = panel.Object();
    // The hint and the row of counts lie over the same area of the panel, so showing both with
    // text would print one across the other.
    hud.hint = panel.Label("Hint", "", TextRole::Body).Fill({20, 8});
    const auto row =
        panel.Row("Row", {.spacing = GroupSpacing, .align = Anchor::Center}).Fill({RowPadding, 0});
    hud.crushObjectives = row.Object();
    // The group of the rings is kept as well as its count, so that icon and count can be hidden
    // together.
    hud.crushRings = AddObjective(row, "Rings", Icon::Target, &hud.crushRingObjective);
    hud.crushDummies = AddObjective(row, "Dummies", Icon::Person, nullptr);
    hud.crushDestruction = AddObjective(row, "Destroyed", Icon::Bolt, nullptr);

    const auto buttons = driving.Row("Buttons", {.spacing = 16}).At(Anchor::TopRight, {-32, -24});
    hud.cameraButton = buttons.IconButton("Camera", Icon::Camera, Tone::Glass, 88);
    hud.pauseButton = buttons.IconButton("Pause", Icon::Pause, Tone::Glass, 88);
}

void AddPause(ParkingTrainingHud& hud, const Node& screen) {
    const Dialog dialog = AddDialog(screen, "Training Pause", 600);
    hud.pause = dialog.backdrop.Object();
    hud.pauseTitle = dialog.title.Align(Anchor::Center);
    // The name goes to the object in the scene tree. The caption stays empty, and its label is
    // handed out to be worded later.
    const auto choice = [&](const char* name, Icon icon, Tone tone, Ref<ui::Button>& button,
                            Ref<ui::Label>& label) {
        const auto made = dialog.window.Button(name, "", tone, icon).Height(92).FontSize(28);
        button = made;
        label = CaptionOf(made);
    };
    choice("Resume", Icon::Play, Tone::Primary, hud.resume, hud.resumeLabel);
    choice("Restart", Icon::Refresh, Tone::Secondary, hud.pauseRetry, hud.pauseRetryLabel);
    choice("Levels", Icon::Menu, Tone::Secondary, hud.pauseLevels, hud.pauseLevelsLabel);
    choice("Main Menu", Icon::Home, Tone::Secondary, hud.pauseExit, hud.pauseExitLabel);
    dialog.backdrop.Hidden();
}

// The label takes the width that the value's 220 leaves, so the values of the stat rows line up at
// the right.
void AddStat(const Node& column, const char* name, Ref<ui::Label>& label, Ref<ui::Label>& value) {
    const auto row = column.Row(name, {.spacing = 16}).Height(48);
    label = row.Label("Label", "", TextRole::Body).Grow();
    value = row.Label("Value", "", TextRole::Heading).Width(220).Align({1, 0.5f});
}

void AddResult(ParkingTrainingHud& hud, const Node& screen) {
    const auto backdrop = screen.Backdrop("Training Result");
    hud.result = backdrop.Object();
    hud.resultGroup = &backdrop.Add<ui::CanvasGroup>();
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Width(860);
    // The window has a fixed width but no fixed height: it grows with the rows added below.
    window.FitHeight().AsColumn({.spacing = 18, .padding = 40});
    hud.resultPanel = window.Object();
    hud.resultCourse =
        window.Label("Course", "", TextRole::Caption).Height(32).Align(Anchor::Center);
    hud.resultTitle = window.Label("Title", "", TextRole::Title).Height(64).Align(Anchor::Center);
    const auto stars = window.Row("Stars", {.spacing = 18, .align = Anchor::Center}).Height(96);
    for (int i = 0; i < 3; ++i)
        hud.resultStars.push_back(stars.Image("Star", Icon::Star, 88, TuningUiTheme::Track));
    AddStat(window, "Time", hud.resultTimeLabel, hud.resultTime);
    AddStat(window, "Stat", hud.resultConesLabel, hud.resultCones);
    // Keeping the row itself lets the coin and the amount be switched as one.
    const auto reward = window.Row("Reward", {.spacing = 12, .align = Anchor::Center}).Height(56);
    hud.resultReward = reward.Object();
    reward.Image("Coin", Icon::Coin, 44, TuningUiTheme::Accent);
    hud.resultRewardAmount = reward.Label("Amount", "", TextRole::Title).FitWidth();

    // The buttons share the window's 860 less 80 of padding; with all four shown, three gaps of 14
    // leave them 738.
    const auto buttons = window.Row("Buttons", {.spacing = 14, .expand = true}).Height(88);
    // Words alone: the four languages' names for these need all of a third of the panel.
    const auto button = [&](const char* name, Tone tone, Ref<ui::Button>& made,
                            Ref<ui::Label>& label) {
        const auto added = buttons.Button(name, "", tone).Height(88).FontSize(28);
        made = added;
        label = CaptionOf(added);
    };
    button("Menu", Tone::Secondary, hud.resultMenu, hud.resultMenuLabel);
    button("Levels", Tone::Secondary, hud.resultLevels, hud.resultLevelsLabel);
    button("Restart", Tone::Secondary, hud.resultRetry, hud.resultRetryLabel);
    button("Next", Tone::Primary, hud.resultNext, hud.resultNextLabel);
    backdrop.Hidden();
}

}  // namespace

ParkingTrainingHud& AddTrainingHud(Object& top) {
    Object& root = top.AddChild("Training HUD");
    const auto canvas = MakeCanvas(root, /*sortOrder=*/40);
    const auto screen = canvas.SafeArea();
    auto& hud = root.AddWith<ParkingTrainingHud>([&](ParkingTrainingHud& made) {
        AddDriving(made, screen);
        AddPause(made, screen);
        AddResult(made, screen);
        made.selection = AddParkingLevelGrid(screen);
    });
    // Comes after the builders, when the buttons are already on the canvas.
    AddClickSounds(canvas);
    // The pause and result panels are hidden by their builders, but the driving overlay is not, so
    // the whole tree is switched off here. Nothing shows until this object is made active.
    root.SetActive(false);
    return hud;
}

}  // namespace Tarmavion::Content
