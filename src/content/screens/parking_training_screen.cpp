/*
 * Builds the whole parking training interface as a tree of widgets and hands each part that
 * changes in play to one ParkingTrainingHud. AddParkingTrainingScreen creates the HUD component
 * first, because the builders below store references to their labels, buttons and objects in it as
 * they go. Status, clock, corner buttons, hints and radar share one driving group, while the pause
 * and result panels are its siblings and can show without it. The texts are mostly left empty, and
 * the tree is switched off once it is complete.
 */
#include "content/screens/parking_training_screen.h"

#include "content/screens/parking_levels_screen.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "modes/training/parking_mission_selection.h"
#include "modes/training/parking_sensor_audio.h"
#include "modes/training/parking_training_hud.h"
#include "modes/training/parking_training_radar.h"
#include "procedural/sounds/synth.h"

namespace Tarmavion::Content {

using namespace engine;
using Theme = TuningUiTheme;

namespace {

// The gap from the screen's edges kept by the status card, clock, corner buttons and radar.
// Offsets count upwards and to the right, so a widget anchored at the top or the right takes it
// negated.
constexpr float Margin = 32.0f;
/// The radar's drawing is 96 x 156 design units; on screen each is this many.
constexpr float RadarScale = 2.0f;

/// A short, bright chirp, and the same pitch held for as long as the car almost touches.
AudioClipPtr BeepClip() {
    // Synthesised once, on the first call; later calls share the same clip.
    static const AudioClipPtr clip = Synth::Shot("Parking Beep", 0.09f, 0.5f, [](float t) {
        return Synth::Sine(t * 1960.0f) * Synth::Swell(t, 0.004f, 0.07f);
    });
    return clip;
}

AudioClipPtr ToneClip() {
    // 1960 Hz holds a whole number of cycles in half a second, so the loop has no seam.
    static const AudioClipPtr clip = Synth::Loop("Parking Tone", 0.5f, 0.4f, [](float t) {
        // The overtone must close on the loop as well: 3920 Hz over 0.5 s is 1960 whole cycles,
        // beside 980 of the main pitch. A new length or pitch has to keep both products whole, or
        // the loop clicks where it restarts.
        return Synth::Sine(t * 1960.0f) + 0.2f * Synth::Sine(t * 3920.0f);
    });
    return clip;
}

// Appends three stars from left to right in the colour of an empty track, so index 0 is the first
// star to light. The list is not cleared first, so each list should be passed here once.
void AddStars(Node row, std::vector<Ref<ui::Image>>& stars, float size) {
    for (int i = 0; i < 3; ++i)
        stars.push_back(row.Image("Star " + std::to_string(i + 1), Icon::Star, size, Theme::Track));
}

// The card at the top left: the level's name above the row of hits. The icon's object is kept
// along with the count, so the HUD can reach both when a hit is counted.
void AddStatus(Node screen, ParkingTrainingHud& hud) {
    const auto card = screen.Glass("Status").At(Anchor::TopLeft, {Margin, -Margin}).Size(330, 116);
    hud.level = card.Label("Level", "", TextRole::Hud).AlongTop(52, {22, 0, 22, 10});
    const auto hits = card.Row("Hits", {.spacing = 10}).At(Anchor::BottomLeft, {22, 12});
    hud.parkingImpactIcon = hits.Image("Icon", Icon::Warning, 34, Theme::Muted).Object();
    hud.hitCount = hits.Label("Count", "0/3", TextRole::Heading).Width(90);
}

// Timer and stars just fit one above the other: the timer takes 10 to 76 units from the top of the
// 128-unit card, and the 38-unit stars, 12 above the bottom, take 78 to 116.
void AddClock(Node screen, ParkingTrainingHud& hud) {
    const auto clock = screen.Glass("Clock").At(Anchor::Top, {0, -Margin}).Size(260, 128);
    hud.timer = clock.Label("Timer", "00:00", TextRole::Title)
                    .AlongTop(66, {0, 0, 0, 10})
                    .Align(Anchor::Center)
                    .FontSize(52);
    const auto stars =
        clock.Row("Stars", {.spacing = 8, .align = Anchor::Center}).At(Anchor::Bottom, {0, 12});
    AddStars(stars, hud.liveStars, 38);
}

// The row hangs from its top right corner, so another button would widen it to the left, towards
// the clock.
void AddCorner(Node screen, ParkingTrainingHud& hud) {
    const auto corner =
        screen.Row("Corner", {.spacing = 16}).At(Anchor::TopRight, {-Margin, -Margin});
    hud.cameraButton = corner.IconButton("Camera", Icon::Camera, Tone::Glass, 88);
    hud.pauseButton = corner.IconButton("Pause", Icon::Pause, Tone::Glass, 88);
}

/// Destruction training's counts, shown in the hint panel in place of its text: rings, mannequins
/// and destruction, each an icon and a count, all of one width.
void AddCrushObjectives(Node panel, ParkingTrainingHud& hud) {
    // Covers the same panel as the hint text, so the two are alternatives. The row starts hidden
    // because the text is the usual content.
    const auto row = panel.Row("Objectives", {.spacing = 12, .align = Anchor::Center})
                         .Fill({18, 0, 18, 0})
                         .Hidden();
    hud.crushObjectives = row.Object();
    // Makes an icon in a box of fixed size and returns the box for the caller to add its count.
    // The icon, gap and count take 38 + 10 + 96 = 144 of the 150 units, so a wider count needs a
    // wider box.
    const auto group = [&](const char* name, Icon icon) {
        const auto made = row.Row(name, {.spacing = 10, .align = Anchor::Center}).Size(150, 56);
        made.Image("Icon", icon, 38, Theme::Accent);
        return made;
    };
    const auto rings = group("Rings", Icon::Target);
    // For the rings the whole group is kept as well as its count, so that this objective can be
    // shown or hidden as one; the centred row then closes up around the other two.
    hud.crushRingObjective = rings.Object();
    hud.crushRings = rings.Label("Count", "0/0", TextRole::Hud).Width(96);
    hud.crushDummies =
        group("Dummies", Icon::Person).Label("Count", "0/0", TextRole::Hud).Width(96);
    hud.crushDestruction =
        group("Destroyed", Icon::Bolt).Label("Count", "0%", TextRole::Hud).Width(96);
}

// Stacks two panels under the clock with gaps of 20 units. The clock ends at 32 + 128 = 160, the
// hint runs from 180 to 256 and the hold panel starts at 276, so changing one height means moving
// what lies below it.
void AddHint(Node screen, ParkingTrainingHud& hud) {
    const auto panel = screen.Glass("Hint Panel").At(Anchor::Top, {0, -180}).Size(860, 76);
    hud.hintPanel = panel.Object();
    hud.hint = panel.Label("Hint", "", TextRole::Body).Fill({24, 8, 24, 8}).Align(Anchor::Center);
    AddCrushObjectives(panel, hud);

    // The label and the value share one line of the 520-unit panel: the label stops 140 short of
    // the right edge, at 380, which is where the value begins.
    const auto hold = screen.Glass("Hold").At(Anchor::Top, {0, -276}).Size(520, 104).Hidden();
    hud.hold = hold.Object();
    hud.holdLabel = hold.Label("Label", "", TextRole::Body).AlongTop(44, {24, 0, 140, 8});
    hud.holdValue = hold.Label("Value", "0.0", TextRole::Heading)
                        .AlongTop(44, {380, 0, 24, 8})
                        .Align({1, 0.5f});
    hud.holdFill = hold.ProgressBar("Gauge", 0.0f, ParkingTrainingRadar::Green)
                       .AlongBottom(18, {24, 22, 24, 0});
}

// Builds the sensor plate from the radar's design units, so the plate, the car and the bands all
// follow RadarScale. At 2 the bands are 192 x 312 and the plate, with 12 units to spare on each
// side, is 216 x 336.
ParkingTrainingRadar& AddRadar(Node screen, ParkingTrainingHud& hud) {
    const float width = ParkingTrainingRadar::DesignWidth * RadarScale;
    const float height = ParkingTrainingRadar::DesignHeight * RadarScale;
    const auto plate =
        screen.Glass("Sensors").At(Anchor::Right, {-Margin, 40}).Size(width + 24, height + 24);
    hud.parkingSensors = plate.Object();
    const float carWidth = ParkingTrainingRadar::CarSpriteWidth * RadarScale;
    const float carLength = ParkingTrainingRadar::CarSpriteHeight * RadarScale;
    const auto car =
        plate.Shape("Car", Color::Hex(0xD9DCE1), 26).At(Anchor::Center).Size(carWidth, carLength);
    // Both windows are placed and sized as fractions of the car, so they keep their place on it
    // when the scale changes.
    car.Shape("Windscreen", Color::Hex(0x2B3440), 10)
        .At(Anchor::Top, {0, -carLength * 0.26f})
        .Size(carWidth * 0.8f, carLength * 0.16f);
    car.Shape("Rear Window", Color::Hex(0x2B3440), 8)
        .At(Anchor::Bottom, {0, carLength * 0.12f})
        .Size(carWidth * 0.74f, carLength * 0.1f);
    Object& bands = plate.Group("Radar").Object();
    // With both anchors at the centre the box does not stretch with the plate, so the size set
    // next is its real size and one design unit stays exactly RadarScale wide.
    ui::Box::Of(bands).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ui::Box::Of(bands).SetSize({width, height});
    auto& radar = bands.Add<ParkingTrainingRadar>();

    // The speaker hangs under the sensor plate, so switching the plate's object off takes the
    // beeper with it.
    Object& speaker = plate.Object().AddChild("Beeper");
    auto& source = speaker.Add<AudioSource>();
    // Keeps the beeper subject to the listener's pause, so a held tone does not sound on through a
    // paused game.
    source.ignoreListenerPause = false;
    auto& beeper = speaker.AddWith<ParkingSensorAudio>([&](ParkingSensorAudio& b) {
        b.source = source;
        b.beep = BeepClip();
        b.tone = ToneClip();
    });
    // Starts disabled, so building the screen makes no sound; the radar gets the reference through
    // which it can drive the beeper.
    beeper.SetEnabled(false);
    radar.beeper = beeper;
    return radar;
}

// Makes a button with an empty caption and hands the caption out through `label`, so its text can
// be set later. Grow lets it share out the width of a row, as in the result panel.
Widget<ui::Button> AddPanelButton(Node row, std::string name, Ref<ui::Label>& label,
                                  Tone tone = Tone::Secondary) {
    const auto button = row.Button(std::move(name), "", tone).Height(92).Grow();
    label = button.Caption();
    return button;
}

// Window height follows its content: padding 80, title 64, four buttons of 92 and four gaps of 18
// come to 584 units. The backdrop is hidden only after its children are built and stored.
void AddPause(Node screen, ParkingTrainingHud& hud) {
    const auto backdrop = screen.Backdrop("Pause");
    hud.pause = backdrop.Object();
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Width(620).FitHeight();
    window.AsColumn({.spacing = 18, .padding = 40});
    hud.pauseTitle = window.Label("Title", "", TextRole::Title).Height(64).Align(Anchor::Center);
    hud.resume = AddPanelButton(window, "Resume", hud.resumeLabel, Tone::Primary);
    hud.pauseRetry = AddPanelButton(window, "Restart", hud.pauseRetryLabel);
    hud.pauseLevels = AddPanelButton(window, "Levels", hud.pauseLevelsLabel);
    hud.pauseExit = AddPanelButton(window, "Exit", hud.pauseExitLabel);
    backdrop.Hidden();
}

// The caption takes whatever width the 220 units of the value leave, so the figures of successive
// rows line up at the right edge.
Node AddStatRow(Node column, std::string name, Ref<ui::Label>& label, Ref<ui::Label>& value) {
    const auto row = column.Row(std::move(name), {.spacing = 16}).Height(52);
    label = row.Label("Label", "", TextRole::Body).Colored(Theme::Muted).Grow();
    value = row.Label("Value", "", TextRole::Heading).Width(220).Align({1, 0.5f});
    return row;
}

void AddResult(Node screen, ParkingTrainingHud& hud) {
    const auto backdrop = screen.Backdrop("Result");
    hud.result = backdrop.Object();
    // One canvas group on the backdrop lets the dimming and the window fade together, while
    // resultPanel refers to the window alone.
    hud.resultGroup = backdrop.Add<ui::CanvasGroup>();
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Width(1000).FitHeight();
    hud.resultPanel = window.Object();
    window.AsColumn({.spacing = 14, .padding = {48, 40, 48, 40}});
    hud.resultCourse =
        window.Label("Course", "", TextRole::Caption).Height(36).Align(Anchor::Center);
    hud.resultTitle = window.Label("Title", "", TextRole::Display).Height(96).Align(Anchor::Center);
    // Stretching is off, so the 104-unit stars keep their shape in the 120-unit row.
    const auto stars =
        window.Row("Stars", {.spacing = 24, .align = Anchor::Center, .stretch = false}).Height(120);
    AddStars(stars, hud.resultStars, 104);
    AddStatRow(window, "Time", hud.resultTimeLabel, hud.resultTime);
    AddStatRow(window, "Hits", hud.resultConesLabel, hud.resultCones);
    const auto reward =
        window.Row("Reward", {.spacing = 12, .align = Anchor::Center, .stretch = false}).Height(64);
    // Keeping the row's object lets the coin and the amount vanish together when there is no
    // reward to show.
    hud.resultReward = reward.Object();
    reward.Image("Coin", Icon::Coin, 48, Theme::Accent);
    hud.resultRewardAmount = reward.Label("Amount", "", TextRole::Title).Colored(Theme::Accent);
    const auto buttons = window.Row("Buttons", {.spacing = 16, .expand = true}).Height(92);
    hud.resultMenu = AddPanelButton(buttons, "Menu", hud.resultMenuLabel);
    hud.resultLevels = AddPanelButton(buttons, "Levels", hud.resultLevelsLabel);
    hud.resultRetry = AddPanelButton(buttons, "Restart", hud.resultRetryLabel);
    hud.resultNext = AddPanelButton(buttons, "Next", hud.resultNextLabel, Tone::Primary);
    backdrop.Hidden();
}

}  // namespace

// Returns references to components that belong to the scene, so they are valid only as long as the
// objects under `top` live.
ParkingTrainingScreen AddParkingTrainingScreen(Object& top) {
    Object& root = top.AddChild("Parking Training HUD");
    const auto canvas = MakeCanvas(root, 40);
    const auto screen = canvas.SafeArea();
    auto& hud = root.Add<ParkingTrainingHud>();
    const auto driving = screen.Group("Driving");
    hud.driving = driving.Object();
    AddStatus(driving, hud);
    AddClock(driving, hud);
    AddCorner(driving, hud);
    AddHint(driving, hud);
    ParkingTrainingRadar& radar = AddRadar(driving, hud);
    AddPause(screen, hud);
    AddResult(screen, hud);
    // The level grid goes on the canvas itself, not in the safe area, so it can cover the screen
    // to its edges. It is added last, after the panels it has to lie over.
    hud.selection = AddParkingLevelGrid(canvas);
    root.SetActive(false);
    return {hud, radar};
}

}  // namespace Tarmavion::Content
