/*
 * Builds the career overlay on one canvas and fills the references of two components with what it
 * makes: CareerHud for the objective, buttons, reward, waypoint and dialog, and CareerParkingHud
 * for the parking job. CareerHud is added before the helpers run, because each of them writes into
 * it. The waypoint hangs on the bare canvas and the rest in the safe area. The separate pieces
 * start inactive, and nothing here switches them on again or fills in their changing texts.
 */
#include "content/screens/career_hud_template.h"

#include "career/hud/career_hud.h"
#include "career/hud/career_look.h"
#include "career/parking/career_parking_hud.h"
#include "career/record/career_settings.h"
#include "content/cars/car_portrait.h"
#include "content/screens/notice_band.h"
#include "content/screens/widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/graphics/sprite.h"
#include "engine/ui/modal.h"
#include "modes/training/parking_sensor_audio.h"
#include "modes/training/parking_target_marker.h"
#include "modes/training/parking_training_radar.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "procedural/sounds/synth.h"

namespace Tarmavion::Content {

using namespace engine;
using Career::CareerChoiceView;
using Career::CareerHud;
using Career::CareerParkingHud;

namespace {

constexpr int CareerSortOrder = 30;
// All the choice rows there are: they are built once with the dialog, and nothing here adds more
// later.
constexpr int RowCount = 4;

/// Takes the pictures of the loan cars that the car panel shows, once a run, when the career
/// first opens its panel.
class CareerCarPictures final : public Component {
    // On waking, before the panel that opened fills its rows.
    void OnCreate() override {
        const auto settings =
            Resources::Load<Career::CareerSettings>(Career::CareerSettings::ResourcePath);
        // Without the settings there is no list of cars, so no picture is taken.
        if (!settings) return;
        for (Career::CareerVehicleChoice& car : settings->starterCars) {
            // A car that already has a picture keeps it, and one without a template has nothing to
            // photograph.
            if (car.thumbnail || !car.vehicleTemplate) continue;
            // The loop variable is a reference, so the picture is stored in the loaded settings
            // themselves. Should the same settings object be loaded again, the check above skips
            // this car.
            car.thumbnail = ui::Sprite::FromTexture(
                PhotographCar(*car.vehicleTemplate, Owner(), Color::Hex(0x2A2E36)));
        }
    }
};

/// One choice row: a plate with a text and an arrow, or a car's picture and description.
CareerChoiceView& AddChoiceRow(Node list, int index) {
    // Each row carries the parts of both looks. The accent, thumbnail, detail and check mark start
    // inactive, so an untouched row shows only its plate, label and chevron. Names count from one:
    // index 0 becomes "Choice 1".
    const auto button = list.CardButton("Choice " + std::to_string(index + 1)).Height(104);
    auto& row = button.Add<CareerChoiceView>();
    row.button = *button;
    row.background = *button.Object().Get<ui::Image>();
    row.background->cornerRadius = 16;
    // Both anchors lie on the left edge, so the right inset of -8 makes a bar 8 units wide, from
    // 15% to 85% of the row's height.
    row.leadingAccent = button.Shape("Accent", TuningUiTheme::OnAccent, 3)
                            .Span({0, 0.15f}, {0, 0.85f}, {0, 0, -8, 0})
                            .Object();
    row.leadingAccent->SetActive(false);
    row.label = *button.Label("Label", "", TextRole::Body).FontSize(30);
    row.label->autoSize = true;
    // The picture ends at 30% of the row's width and the detail text begins at 33%, so the two can
    // be shown together.
    const auto thumbnail =
        button.Image("Thumbnail", Picture(), 90).Span({0.02f, 0.05f}, {0.3f, 0.95f});
    thumbnail->keepAspect = true;
    thumbnail.Object().SetActive(false);
    row.thumbnail = *thumbnail;
    const auto detail =
        button.Label("Detail", "", TextRole::Caption).Span({0.33f, 0.1f}, {0.9f, 0.9f});
    detail->align = {0.0f, 0.5f};
    detail.Object().SetActive(false);
    row.detail = *detail;
    const auto check = button.Image("Selected", Icon::Check, 36, TuningUiTheme::OnAccent)
                           .At(Anchor::Right, {-24, 0});
    check.Object().SetActive(false);
    row.selectionMark = check.Object();
    // The chevron has the same size and place as the check mark, so the two would cover each other
    // if both were active.
    row.chevron = *button.Image("Chevron", Icon::ChevronRight, 36).At(Anchor::Right, {-24, 0});
    return row;
}

// One window serves speech, choices and a picture preview. The speaker, the body and the choice
// column get no position or size in this function, unlike the parts around them, so the window's
// final layout cannot be read from here alone.
void AddModal(Node screen, CareerHud& hud) {
    const auto backdrop = screen.Backdrop("Career Panel").Colored({0.0f, 0.0f, 0.0f, 0.25f});
    hud.modal = backdrop.Object();
    // The group sits on the backdrop, so a single fade takes in the window and the preview alike.
    hud.modalFade = backdrop.Add<ui::CanvasGroup>();
    backdrop.Add<CareerCarPictures>();
    // Clear of the pause button in the top left corner.
    const auto window = backdrop.Panel("Window").At(Anchor::Left, {150, 0}).Size(860, 940);
    window.Add<Career::CareerPanelGradient>();

    hud.heading = *window.Label("Heading", "", TextRole::Caption)
                       .Span({0.065f, 0.92f}, {0.8f, 0.97f})
                       .Colored(TuningUiTheme::Accent);
    hud.dismiss =
        *window.IconButton("Close", Icon::Close, Tone::Bare, 72).At(Anchor::TopRight, {-18, -14});
    hud.headerRule = window.Shape("Rule", Palette::Hairline)
                         .Span({0.065f, 0.9f}, {0.935f, 0.9f}, {0, -1, 0, -1})
                         .Object();
    hud.speakerBadge = window.Image("Badge", Icon::Wrench, 70, TuningUiTheme::Accent)
                           .Span({0.065f, 0.8f}, {0.2f, 0.885f})
                           .Object();
    hud.speaker = *window.Label("Speaker", "", TextRole::Title);
    hud.speaker->autoSize = true;
    hud.speakerRole =
        *window.Label("Role", "", TextRole::Caption).Span({0.25f, 0.76f}, {0.935f, 0.81f});
    hud.body = *window.Paragraph("Body", "", TextRole::Body);
    hud.body->autoSize = true;
    // The text may shrink to fit its box, but not below this size.
    hud.body->minFontSize = 20;

    const auto list = window.Column("Choices", {.spacing = 14});
    hud.choiceList = list.Object();
    // The rows are stored in the order they are built, so hud.choices[i] is the row named "Choice
    // i+1".
    for (int i = 0; i < RowCount; ++i) hud.choices.emplace_back(AddChoiceRow(list, i));

    const auto primary =
        window.Button("Primary", "", Tone::Primary).Span({0.065f, 0.035f}, {0.935f, 0.12f});
    hud.primary = *primary;
    hud.primaryLabel = primary.Caption();

    // Low on the right, where it leaves the character's face in view.
    const auto preview = backdrop.Card("Preview").At(Anchor::BottomRight, {-72, 60}).Size(560, 360);
    hud.previewRoot = preview.Object();
    hud.preview = *preview.Image("Picture", Picture(), 300).Span({0.04f, 0.3f}, {0.96f, 0.96f});
    hud.preview->keepAspect = true;
    hud.previewName =
        *preview.Label("Name", "", TextRole::Heading).Span({0.06f, 0.16f}, {0.94f, 0.28f});
    hud.previewDescription = *preview.Paragraph("Description", "", TextRole::Caption)
                                  .Span({0.06f, 0.04f}, {0.94f, 0.26f});
    preview.Object().SetActive(false);
    // Switching off the backdrop hides the window and the preview with it. The preview has a
    // switch of its own as well, so showing the dialog does not bring it up.
    backdrop.Object().SetActive(false);
}

void AddObjective(Node screen, CareerHud& hud) {
    const auto panel = screen.CardButton("Objective");
    panel->Owner().Get<ui::Image>()->color = Palette::Glass;
    hud.career = *panel;
    const auto badge =
        panel.Shape("Badge", TuningUiTheme::Accent, 16).At(Anchor::Left, {18, 0}).Size(96, 96);
    hud.objectiveBadge = *badge;
    hud.stepNumber = *badge.Label("Number", "", TextRole::Title)
                          .Align(Anchor::Center)
                          .Colored(TuningUiTheme::OnAccent);
    // The left inset of 132, used by the texts and the bar alike, clears the badge, which ends at
    // 18 + 96 = 114.
    hud.chapter = *panel.Label("Chapter", "", TextRole::Caption)
                       .Span({0, 0.62f}, {1, 0.9f}, {132, 0, 24, 0})
                       .Colored(TuningUiTheme::Accent);
    hud.objective =
        *panel.Label("Objective", "", TextRole::Hud).Span({0, 0.2f}, {1, 0.62f}, {132, 0, 24, 0});
    hud.objective->autoSize = true;
    hud.objective->minFontSize = 18;
    const auto track =
        panel.ProgressBar("Progress", 1.0f).Span({0, 0.06f}, {1, 0.1f}, {132, 0, 24, 0});
    // The moving part of the bar is found by its child name, "Fill", so this line and the hold
    // gauge depend on the name that ProgressBar gives it. The component gets that image, not the
    // bar around it.
    hud.progressFill = *track.Child("Fill").Object().Get<ui::Image>();
    panel.Object().SetActive(false);
}

// The three buttons hang directly in the safe area, outside the dialog, so each can be shown while
// the dialog is closed. No click handler is attached here; CareerHud only receives the references.
// The garage shortcut gets a size but no position, and the interaction button starts with an empty
// caption that is handed over separately.
void AddButtons(Node screen, CareerHud& hud) {
    const auto jobs = screen.Button("Jobs", "ЗАДАНИЯ", Tone::Glass, Icon::Quests)
                          .At(Anchor::TopRight, {-40, -150})
                          .Size(280, 84);
    hud.jobs = *jobs;
    jobs.Object().SetActive(false);

    const auto garage =
        screen.Button("Garage Shortcut", "ГАРАЖ", Tone::Primary, Icon::Home).Size(200, 76);
    hud.garageShortcut = *garage;
    garage.Object().SetActive(false);

    const auto interact = screen.Button("Interaction", "", Tone::Primary, Icon::Target)
                              .At(Anchor::Bottom, {0, 250})
                              .Size(460, 100);
    hud.interaction = *interact;
    hud.interactionLabel = interact.Caption();
    interact.Object().SetActive(false);
}

void AddRewardToast(Node screen, CareerHud& hud) {
    const auto band = screen.Group("Notices").Fill();
    band.Add<ui::Notice>();
    // The row and the height come from NoticeBand, so a change to the band there moves and resizes
    // this toast too.
    const auto plate = band.Panel("Reward")
                           .At(Anchor::Top, NoticeBand::At(NoticeBand::Row::Gains))
                           .Size(560, NoticeBand::Height);
    // The toast appears over a screen in use, so its plate must not catch presses meant for what
    // lies beneath.
    plate->pointerTarget = false;
    hud.rewardToast = plate.Add<ui::CanvasGroup>();
    plate.Image("Coin", Icon::Coin, 64, TuningUiTheme::Accent).At(Anchor::Left, {30, 0});
    // The balance takes the upper half and the gain the lower. Both start at 120, past the coin,
    // which ends at 30 + 64 = 94.
    hud.rewardBalance =
        *plate.Label("Balance", "", TextRole::Title).Span({0, 0.5f}, {1, 0.95f}, {120, 0, 24, 0});
    hud.rewardGain = *plate.Label("Gain", "", TextRole::Heading)
                          .Span({0, 0.08f}, {1, 0.5f}, {120, 0, 24, 0})
                          .Colored(Palette::Good);
    plate.Object().SetActive(false);
}

/// A round pin over the scene with the distance to its target; an arrow on its rim points outward
/// while the target is off screen.
void AddWaypoint(Node canvas, CareerHud& hud) {
    // BuildCareerHud passes the canvas here, not the safe area, so the pin lies outside the
    // CanvasGroup that covers the other parts and does not fade with them.
    const auto area = canvas.Group("Waypoint Area");
    const auto pin = area.Group("Waypoint").Size(60, 60);
    hud.waypoint = Ref<ui::Box>(pin.Box());
    const auto marker = pin.Shape("Disc", Palette::Glass, ui::Mask::Round).Fill();
    // A full accent disc, inset by 5 on the 60-unit glass one: it is 50 across and leaves the
    // glass as a thin rim. The icons lie on it, hence their OnAccent tint.
    marker.Shape("Ring", TuningUiTheme::Accent, ui::Mask::Round).Fill({5, 5, 5, 5});
    const auto icons = marker.Group("Icons");
    // Both icons share one place in this group. The parking icon is off and the pin on, so
    // switching on the group alone shows the pin; the group itself starts off too.
    hud.missionWaypointIcon = icons;
    hud.defaultWaypointIcon = icons.Image("Target", Icon::Pin, 30, TuningUiTheme::OnAccent);
    hud.parkingWaypointIcon = icons.Image("Parking", Icon::Parking, 30, TuningUiTheme::OnAccent);
    hud.parkingWaypointIcon->SetActive(false);
    const auto arrow = marker.Image("Arrow", Icon::ChevronRight, 44, TuningUiTheme::Text);
    hud.waypointArrow = Ref<ui::Box>(arrow.Box());
    arrow.Object().SetActive(false);
    icons.Object().SetActive(false);
    const auto distance = pin.Label("Distance", "", TextRole::Hud);
    // Both anchors are the same point, so the size below is absolute. The label can then be 200
    // wide, although the pin that holds it is only 60.
    distance.Box().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    distance.Box().SetPivot(Anchor::Center);
    distance.Box().SetSize({200.0f, 34.0f});
    distance->align = Anchor::Center;
    distance->fontSize = 26.0f;
    distance->outlineWidth = 0.2f;
    // The dark outline keeps the text readable over a bright scene.
    distance->outlineColor = Colors::Black.WithAlpha(0.8f);
    hud.waypointDistance = *distance;
    pin.Object().SetActive(false);
}

constexpr Color ParkingBlue{0.035f, 0.32f, 0.78f, 1.0f};

/// A blue sign with a white P that floats over the bay and points down at it.
void BuildBayMarker(Object& root) {
    root.Add<ParkingTargetMarker>();
    root.Add<QRX::Multiplayer::QrxCameraFacingBillboard>();
    MeshBuilder sign;
    // The white slab is 1.5 wide and the blue one 1.34, which leaves a white rim of 0.08 on each
    // side. The blue one is also deeper, from z = -0.05 to 0.05 against -0.02 to 0.04, so it
    // covers the white in the middle instead of flickering with it.
    sign.Paint(Colors::White).RoundedBox({0, 0, 0.01f}, {1.5f, 1.5f, 0.06f}, 0.22f, 3);
    sign.Paint(ParkingBlue).RoundedBox({0, 0, 0}, {1.34f, 1.34f, 0.1f}, 0.16f, 3);
    // The letter faces the camera, which looks along the sign's +z.
    sign.Paint(Colors::White)
        .Box({-0.2f, 0, -0.06f}, {0.16f, 0.9f, 0.04f})
        .Box({-0.04f, 0.37f, -0.06f}, {0.48f, 0.16f, 0.04f})
        .Box({-0.04f, -0.01f, -0.06f}, {0.48f, 0.14f, 0.04f})
        .Box({0.2f, 0.18f, -0.06f}, {0.16f, 0.52f, 0.04f});
    // The radius grows from 0 at y = -1.35 to 0.32 at y = -0.85, so the tip points down at the
    // bay. The wide end stays 0.1 below the sign's lower edge at -0.75.
    sign.Paint(ParkingBlue).Cone({0, -1.35f, 0}, {0, -0.85f, 0}, 0.0f, 0.32f, 4);
    Object& shape = root.AddChild("Sign");
    // The first marker's mesh and material are kept and shared by all later ones. A shape that
    // varied from marker to marker would therefore not show up while these are static.
    static const MeshPtr mesh = sign.Build();
    static const MaterialPtr material = Material::Unlit(Colors::White);
    // Otherwise the floating sign could throw a shadow on the bay it marks.
    AddMesh(shape, mesh, material).shadowCasting = ShadowCasting::Off;
}

/// One reading of the status line: an icon and a value.
Ref<ui::Label> AddStatus(Node row, std::string name, Icon icon, float width,
                         Color tint = TuningUiTheme::Muted) {
    // The tint colours the icon alone. The value starts at 40, which clears the 30-unit icon.
    const auto cell = row.Group(std::move(name)).Width(width);
    cell.Image("Icon", icon, 30, tint).At(Anchor::Left);
    return *cell.Label("Value", "", TextRole::Heading).Span({0, 0}, {1, 1}, {40, 0, 0, 0});
}

/// The objective of the parking job: what to do and how it goes so far.
void AddParkingStatus(Node screen, CareerParkingHud& parking) {
    const auto panel =
        screen.CardButton("Parking Objective").At(Anchor::TopLeft, {35, -120}).Size(640, 170);
    panel->Owner().Get<ui::Image>()->color = Palette::Glass;
    parking.driving = panel.Object();
    parking.objectiveButton = *panel;
    const auto badge =
        panel.Shape("Badge", ParkingBlue, 16).At(Anchor::TopLeft, {18, -18}).Size(84, 84);
    badge.Label("Letter", "P", TextRole::Title).Align(Anchor::Center).Colored(Colors::White);
    // Both anchors lie on the top edge, so the insets measure down from it: the title fills the
    // band from 20 to 102, 82 units high. Its left inset of 118 clears the badge, which ends at 18
    // + 84 = 102.
    parking.title =
        *panel.Label("Title", "", TextRole::Hud).Span({0, 1}, {1, 1}, {118, -102, 24, 20});
    parking.title->autoSize = true;
    parking.title->minFontSize = 18;
    // Pinned to the bottom edge, from 14 to 62 above it. The cells take 150 + 140 + 100 + 170 =
    // 560 and their three gaps 24, which fits the 600 units left between the side insets; a wider
    // cell has only 16 to spare.
    const auto row = panel.Row("Status", {.spacing = 8}).Span({0, 0}, {1, 0}, {22, 14, 18, -62});
    parking.distance = AddStatus(row, "Distance", Icon::Pin, 150);
    parking.timer = AddStatus(row, "Time", Icon::Clock, 140);
    parking.hits = AddStatus(row, "Hits", Icon::Warning, 100);
    parking.pay = AddStatus(row, "Pay", Icon::Coin, 170, TuningUiTheme::Accent);
    panel.Object().SetActive(false);
}

/// The gauge that fills while the car stands still in the bay.
void AddHoldGauge(Node screen, CareerParkingHud& parking) {
    const auto plate = screen.Glass("Parking Hold").At(Anchor::Bottom, {0, 380}).Size(520, 120);
    parking.hold = plate.Object();
    parking.holdLabel =
        *plate.Label("Hint", "", TextRole::Heading).Span({0, 0.5f}, {1, 1}, {28, 0, 120, 8});
    // The value runs from 112 to 28 units short of the right edge. The hint stops at 120, so the
    // two stay 8 apart.
    parking.holdValue = *plate.Label("Value", "", TextRole::Title)
                             .Span({1, 0.45f}, {1, 1}, {-112, 0, 28, 8})
                             .Align(Anchor::Right)
                             .Colored(TuningUiTheme::Accent);
    const auto track = plate.ProgressBar("Gauge", 0.0f, Palette::Good)
                           .Span({0, 0.18f}, {1, 0.34f}, {28, 0, 28, 0});
    parking.holdFill = *track.Child("Fill").Object().Get<ui::Image>();
    plate.Object().SetActive(false);
}

/// The sensors' beeper: short chirps that come quicker as an obstacle nears, then a steady tone.
ParkingSensorAudio& AddBeeper(Node plate) {
    using namespace Synth;
    // Both clips are made once and shared. They use the same sine, so the pitch stays the same
    // when the chirps give way to the steady tone.
    static const AudioClipPtr beep =
        Shot("Parking Sensor Beep", 0.08f, 0.45f, [](float t) { return Sine(t * 2300.0f); });
    static const AudioClipPtr tone =
        Loop("Parking Sensor Tone", 0.5f, 0.35f, [](float t) { return Sine(t * 2300.0f); });
    Object& speaker = plate.Object().AddChild("Beeper");
    // The source is already on the object when the component that plays the clips is added.
    speaker.Add<AudioSource>();
    auto& beeper = speaker.Add<ParkingSensorAudio>();
    beeper.beep = beep;
    beeper.tone = tone;
    return beeper;
}

/// The parking sensors around a car seen from above, and the button of the view from above, in
/// the top right corner clear of the driving controls.
void AddSensors(Node screen, CareerParkingHud& parking) {
    constexpr float Height = 240.0f, Inset = 14.0f;
    // Scales the radar's design units to the canvas: the 240 of height less two insets of 14
    // leaves 212 for DesignHeight. The plate's width and the car use the same factor, so the
    // proportions hold if Height or Inset is changed.
    constexpr float Unit = (Height - 2 * Inset) / ParkingTrainingRadar::DesignHeight;
    const auto plate = screen.Glass("Parking Sensors")
                           .At(Anchor::TopRight, {-40, -36})
                           .Size(ParkingTrainingRadar::DesignWidth * Unit + 2 * Inset, Height);
    parking.sensors = plate.Object();
    const auto area = plate.Group("Radar").Fill(Inset);
    const auto car = area.Shape("Car", Color::Hex(0xD9DEE5), 10)
                         .At(Anchor::Center)
                         .Size(ParkingTrainingRadar::CarSpriteWidth * Unit,
                               ParkingTrainingRadar::CarSpriteHeight * Unit);
    // The spans are fractions of the car's shape. The windscreen lies at 60% to 76% of its height
    // and the rear window at 14% to 24%, so the car's front points up.
    car.Shape("Windscreen", Color::Hex(0x2A3340), 5).Span({0.14f, 0.6f}, {0.86f, 0.76f});
    car.Shape("Rear Window", Color::Hex(0x2A3340), 5).Span({0.18f, 0.14f}, {0.82f, 0.24f});
    parking.radar = area.Add<ParkingTrainingRadar>();
    parking.radar->beeper = AddBeeper(plate);
    plate.Object().SetActive(false);

    // The button hangs on the screen instead of the plate, so it can be shown or hidden apart from
    // the sensors.
    const auto view = screen.IconButton("Top View", Icon::Camera, Tone::Glass, 96)
                          .At(Anchor::TopRight, {-220, -60});
    parking.cameraButton = *view;
    view.Object().SetActive(false);
}

/// What the job paid, with the way on.
void AddParkingResult(Node screen, CareerParkingHud& parking) {
    const auto backdrop = screen.Backdrop("Parking Result").Colored({0.0f, 0.0f, 0.0f, 0.35f});
    parking.result = backdrop.Object();
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Size(760, 640);
    window.Add<Career::CareerPanelGradient>();
    window.Image("Badge", Icon::Parking, 72, TuningUiTheme::Accent).At(Anchor::Top, {0, -40});
    parking.resultTitle = *window.Label("Title", "", TextRole::Title)
                               .Span({0, 1}, {1, 1}, {40, -190, 40, 120})
                               .Align(Anchor::Center);
    const auto addRow = [&](std::string name, float top, Ref<ui::Label>& label,
                            Ref<ui::Label>& value) {
        const auto line =
            window.Group(std::move(name)).Span({0, 1}, {1, 1}, {70, -top - 60, 70, top});
        label = *line.Label("Label", "", TextRole::Body).Colored(TuningUiTheme::Muted);
        value = *line.Label("Value", "", TextRole::Heading).Align(Anchor::Right);
    };
    addRow("Time", 210, parking.resultTimeLabel, parking.resultTime);
    addRow("Hits", 280, parking.resultHitsLabel, parking.resultHits);
    // A line one unit thick at 350, ten below the hits row, which ends at 280 + 60 = 340; the pay
    // line follows at 370.
    window.Shape("Rule", Palette::Hairline).Span({0, 1}, {1, 1}, {70, -351, 70, 350});
    const auto payLine = window.Group("Pay").Span({0, 1}, {1, 1}, {70, -460, 70, 370});
    payLine.Image("Coin", Icon::Coin, 64, TuningUiTheme::Accent).At(Anchor::Left, {0, 0});
    parking.resultPay = *payLine.Label("Amount", "", TextRole::Display)
                             .Span({0, 0}, {1, 1}, {84, 0, 0, 0})
                             .Colored(Palette::Good);
    // The two buttons meet at the window's middle, each inset by 10, which leaves a gap of 20.
    // Both stand from 40 to 140 above the lower edge.
    const auto next =
        window.Button("Next", "", Tone::Secondary).Span({0, 0}, {0.5f, 0}, {40, 40, 10, -140});
    parking.nextButton = *next;
    parking.nextText = next.Caption();
    const auto onward =
        window.Button("Continue", "", Tone::Primary).Span({0.5f, 0}, {1, 0}, {10, 40, 40, -140});
    parking.continueButton = *onward;
    parking.continueText = onward.Caption();
    backdrop.Object().SetActive(false);
}

void AddParkingPanel(Node screen, CareerHud& hud) {
    // This group stays active while the parts added to it start switched off, so the
    // CareerParkingHud on it does not depend on any of them being shown.
    const auto root = screen.Group("Parking");
    auto& parking = root.Add<CareerParkingHud>();
    hud.parkingUi = parking;
    // A template and not a child of the canvas, because the marker is a mesh that stands in the
    // scene.
    parking.bayMarker = MakeTemplate("Parking Bay Marker", BuildBayMarker);
    AddParkingStatus(root, parking);
    AddHoldGauge(root, parking);
    AddSensors(root, parking);
    AddParkingResult(root, parking);
}

}  // namespace

void BuildCareerHud(Object& root) {
    const auto canvas = MakeCanvas(root, CareerSortOrder);
    auto& hud = root.Add<CareerHud>();
    AddWaypoint(canvas, hud);
    const auto screen = canvas.SafeArea();
    // This one group covers everything the calls below add, the dialog and the parking parts
    // included.
    hud.droneVisibility = screen.Add<ui::CanvasGroup>();
    AddObjective(screen, hud);
    AddButtons(screen, hud);
    AddRewardToast(screen, hud);
    AddParkingPanel(screen, hud);
    AddModal(screen, hud);
}

}  // namespace Tarmavion::Content
