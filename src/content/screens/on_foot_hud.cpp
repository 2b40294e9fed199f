/*
 * Builds two touch screens, one for walking and one for flying a drone. The first fills a
 * VehicleAccessHud with its buttons, labels and touch controls, the second fills a MovementInput
 * with a drag panel and three joysticks and connects sliders to the drone's settings. The drone's
 * canvas has sort order 6 against the walker's 5, so it lies on top where both are shown. In both,
 * the main controls sit in a group of their own, apart from one button that must outlast them.
 */
#include "content/screens/on_foot_hud.h"

#include "content/screens/drift_capsule.h"
#include "content/screens/widgets.h"
#include "vehicle_views/drone/drone_controller.h"
#include "vehicle_views/drone/drone_controls.h"
#include "vehicle_views/drone/drone_manager.h"
#include "vehicle_views/on_foot/access_graphic.h"
#include "vehicle_views/on_foot/access_hud.h"
#include "vehicle_views/on_foot/touch_control.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace Norvexa::Drone;
using Shape = VehicleAccessGraphic::Shape;
using ControlType = VehicleAccessTouchControl::ControlType;

namespace {

constexpr float ActionSize = 128.0f;

VehicleAccessGraphic& AddGraphic(Node node, Shape shape, Color color) {
    auto& graphic = node.Add<VehicleAccessGraphic>();
    graphic.SetShape(shape);
    graphic.color = color;
    // The drawing takes no touches itself, so they reach the touch area that carries it.
    graphic.pointerTarget = false;
    return graphic;
}

// The caption hangs outside its control: 34 high at an offset of -38, it covers the space from 4
// to 38 below the bottom edge.
Widget<ui::Label> AddCaption(Node control) {
    return control.Label("Caption", "", TextRole::Hud)
        .FontSize(22)
        .Align(Anchor::Center)
        .At(Anchor::Bottom, {0, -38})
        .Size(170, 34);
}

/// A round plate with a pictogram, a caption below and a ring that can be lit.
struct Action {
    Action(Node parent, std::string name, Shape shape, Vec2 fromCorner)
        : plate(parent.TouchArea(std::move(name))), label(AddCaption(plate)) {
        plate.At(Anchor::BottomRight).Size(ActionSize, ActionSize);
        // With the pivot in the middle, fromCorner gives the plate's centre. Jump at {-135, 150}
        // therefore spans 71 to 199 from the right edge and 86 to 214 from the bottom.
        plate.Box().SetPivot(Anchor::Center);
        plate.Box().SetAnchoredPosition(fromCorner);
        // A circle needs a radius of just 64, half the plate, so the full size rounds the corners
        // completely.
        AddGraphic(plate.Group("Plate"), Shape::Panel, Palette::Glass).cornerRadius = ActionSize;
        icon = AddGraphic(plate.Group("ActionIcon").Fill(26), shape, TuningUiTheme::Text);
        ring = AddGraphic(plate.Group("Ring").Hidden(), Shape::ActiveRing, TuningUiTheme::Accent)
                   .Owner();
    }

    // Adds a new Button on every call, so call it once per action. Run never calls it and gets a
    // touch control instead.
    ui::Button& AsButton() const {
        auto& button = plate.Add<ui::Button>();
        button.targetGraphic = icon;
        return button;
    }

    // Must stay declared before the label: members are initialized in the order of declaration,
    // and the label is built on the plate.
    Widget<ui::Image> plate;
    Widget<ui::Label> label;
    Ref<VehicleAccessGraphic> icon;
    Ref<Object> ring;
};

// Registers the control with the HUD and returns it, so that the caller can set what only its type
// needs, such as the stick's handle or the sprint ring.
VehicleAccessTouchControl& AddTouch(VehicleAccessHud& hud, Node area, ControlType type) {
    auto& control = area.Add<VehicleAccessTouchControl>();
    control.controlType = type;
    hud.touchControls.emplace_back(control);
    return control;
}

void AddWalkingControls(Node controls, VehicleAccessHud& hud) {
    // The look area comes first so that the stick and the buttons, added later, lie over it and
    // get their own touches.
    AddTouch(hud, controls.TouchArea("Look"), ControlType::Look);
    const auto stick = controls.TouchArea("Move").At(Anchor::BottomLeft, {90, 80}).Size(300, 300);
    stick.Shape("Plate", Palette::Glass, ui::Image::Round);
    AddTouch(hud, stick, ControlType::Move).handle =
        stick.Shape("Knob", TuningUiTheme::Text.WithAlpha(0.85f), ui::Image::Round)
            .At(Anchor::Center)
            .Size(110, 110)
            .Box();
    hud.moveLabel = AddCaption(stick);

    // Centres are 180 apart, which leaves 52 between plates of 128. The drone's button stands 240
    // above Run, clear of the captions.
    const Action jump(controls, "Jump", Shape::Jump, {-135, 150});
    const Action run(controls, "Run", Shape::Run, {-315, 150});
    const Action crouch(controls, "Crouch", Shape::Crouch, {-495, 150});
    const Action drone(controls, "Drone", Shape::Drone, {-315, 390});
    hud.jumpButton = jump.AsButton();
    hud.jumpLabel = jump.label;
    AddTouch(hud, run.plate, ControlType::Sprint).sprintIndicator = run.ring;
    hud.runLabel = run.label;
    hud.crouchButton = crouch.AsButton();
    hud.crouchLabel = crouch.label;
    hud.crouchIcon = crouch.icon;
    hud.crouchIndicator = crouch.ring;
    hud.droneButton = drone.AsButton();
    hud.droneLabel = drone.label;
}

Widget<ui::Joystick> AddStick(Node controls, std::string name, const char* phrase, float size) {
    const auto stick = controls.Joystick(std::move(name), size);
    AddCaption(stick).Phrase(phrase);
    auto& look = stick.Add<UIButton>();
    // The press colour goes on the knob, not the base, so the knob's object must carry an Image.
    look._image = stick->knob->Owner().Get<ui::Image>();
    look._pressedColor = TuningUiTheme::Accent;
    return stick;
}

// Reads its starting values from manager.drone and input._dragPanel, so both must be set before
// the call. The handlers keep references to the manager and the input, which must outlive the
// sliders.
void AddFlightSettings(Node controls, DroneManager& manager, MovementInput& input) {
    const auto sheet = controls.Glass("Flight").At(Anchor::TopRight, {-32, -140}).Width(520);
    sheet.FitHeight().AsColumn({.spacing = 8, .padding = 24});
    // Builds one captioned row, named after its phrase, and returns the slider's change signal for
    // the caller to connect.
    const auto slider = [&](const char* phrase, float min, float max,
                            float value) -> Signal<float>& {
        const auto row = sheet.Row(phrase).Height(52);
        row.Label("Caption").Phrase(phrase).FontSize(24).Width(200);
        return row.Slider("Slider", min, max, value).Grow()->changed;
    };
    slider("drone.speed", 10.0f, 200.0f, manager.drone->acceleration)
        .Connect([&manager](float value) { manager.SetSpeed(value); });
    // Tilt starts at the middle of its range, while the other two sliders start from the current
    // setting.
    slider("drone.tilt", -45.0f, 45.0f, 0.0f).Connect([&manager](float value) {
        manager.SetTilt(value);
    });
    slider("drone.sensitivity", 0.03f, 0.6f, input._dragPanel->lookSensivity)
        .Connect([&input](float value) { input.SetLookSensivity(value); });
}

}  // namespace

void BuildOnFootHud(Object& root) {
    const auto screen = MakeCanvas(root, /*sortOrder=*/5).SafeArea();
    auto& hud = root.Add<VehicleAccessHud>();
    // This group is on the whole screen, so it affects the interaction button and the status line
    // as well as the walking controls.
    hud.droneVisibility = screen.Add<ui::CanvasGroup>();
    const auto controls = screen.Group("Walking").Hidden();
    hud.characterControls = controls;
    AddWalkingControls(controls, hud);

    // Placed beside the "Walking" group, not in it, so the button can show while the walking
    // controls are hidden.
    const Action interaction(screen, "Interaction", Shape::ExitVehicle, {});
    hud.interactionButton = interaction.AsButton();
    hud.interactionLabel = interaction.label;
    hud.interactionIcon = interaction.icon;
    hud.interactionGroup = interaction.plate.Add<ui::CanvasGroup>();
    hud.statusLabel = screen.Label("Status", "", TextRole::Hud).At(Anchor::Top, {0, -200});
    AddDriftRewards(screen, root);
}

void BuildDroneHud(Object& root, DroneManager& manager) {
    const auto screen = MakeCanvas(root, /*sortOrder=*/6).SafeArea();
    root.Add<ui::CanvasGroup>();
    root.Add<DroneCanvasState>()._isForDrone = true;
    const auto controls = screen.Group("Controls");

    auto& input = root.Add<MovementInput>();
    input._controller = manager.drone;
    input._dragPanel = controls.TouchArea("Look").Add<DragPanel>();
    // Set before AddFlightSettings, which takes it as the sensitivity slider's starting value.
    input._dragPanel->lookSensivity = 0.12f;
    input._dragPanel->OnDragged.Connect([&input](Vec2 turn) { input.Rotate(turn); });
    input._movementJoystick =
        AddStick(controls, "Movement", "drone.move", 300).At(Anchor::BottomLeft, {90, 80});
    // Height covers 90 to 350 from the right edge and Zoom starts at 410, so the two sticks are 60
    // apart.
    input._heightJoystick =
        AddStick(controls, "Height", "drone.height", 260).At(Anchor::BottomRight, {-90, 80});
    input._fovJoystick =
        AddStick(controls, "Zoom", "drone.zoom", 180).At(Anchor::BottomRight, {-410, 80});
    AddFlightSettings(controls, manager, input);

    using Visibility = Tarmavion::Drone::DroneHudVisibility;
    auto& visibility = root.Add<Visibility>();
    // Only the "Controls" group fades. The "ShowUi" button belongs to the screen, outside that
    // group, so it can still be pressed to bring the controls back.
    visibility.droneCanvasGroup = controls.Add<ui::CanvasGroup>();
    // The right offset of 140 is the eye button's inset of 32, its size of 88 and a gap of 20. The
    // left edge, at 140 + 412 = 552, lines up with the settings sheet's 32 + 520.
    controls.Button("Recall", "", Tone::Primary)
        .Phrase("drone.exit")
        .At(Anchor::TopRight, {-140, -32})
        .Size(412, 88)
        .OnClick("Disable", DroneManagerState::Disable);
    // Both eye buttons use the same corner, so showing one in place of the other looks like a
    // single switch. The show button starts hidden.
    const auto eye = [&](Node parent, const char* name, void (Visibility::*action)()) {
        return parent.IconButton(name, Icon::Eye, Tone::Glass, 88)
            .At(Anchor::TopRight, {-32, -32})
            .OnClick(name, visibility, action);
    };
    visibility.hideUiButton = eye(controls, "HideUi", &Visibility::HideUi);
    visibility.showUiButton = eye(screen, "ShowUi", &Visibility::ShowUi).Hidden();
}

}  // namespace Tarmavion::Content
