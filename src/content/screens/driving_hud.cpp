/*
 * Draws the dashboard's pictures and lays the driving HUD out on three canvases: one for orbit
 * drags, one for the gauges and one for the controls. AddDrivingHud first makes the nodes and the
 * two dashboard components, then passes them to helpers that create the widgets and store
 * references to them in those components. The main dial and the small dials also add their scales
 * to the HUD's dialMarks. The door, horn and suspension controls come after that, since they take
 * the assembled DrivingHud. Angles here are in degrees clockwise from straight up.
 */
#include "content/screens/driving_hud.h"

#include "content/screens/air_suspension_control.h"
#include "content/screens/cockpit_controls.h"
#include "content/screens/touch_panel.h"
#include "engine/ui/graphics/sprite.h"
#include "localization/untranslated_text.h"
#include "vehicle_views/cameras/drag_cameras.h"
#include "vehicle_views/hud/cockpit_gauge_fade.h"
#include "vehicle_views/hud/dashboard_button.h"
#include "vehicle_views/hud/dashboard_display.h"
#include "vehicle_views/hud/dashboard_inputs.h"
#include "vehicle_views/hud/light_buttons.h"
#include "vehicle_views/hud/safe_area_layout.h"

namespace Tarmavion::Content {

using namespace engine;
using namespace QRX::Multiplayer;
using ui::Drawing;
using ui::Sprite;
using Job = Traxvel_UIDashboardButton::ButtonType;

namespace {

constexpr Color Ink{1.0f, 1.0f, 1.0f, 0.92f};
constexpr Color Unlit{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color Blinker = Color::Hex(0x5FE07A);
constexpr float Round = ui::Image::Round;
// The common centre of the round signs and scales.
constexpr Vec2 Middle{12, 12};

// The beams run to the left, and `beamDrop` is how far their outer ends sink. With 2.2 the middle
// beam goes from (9, 12) to (2.5, 9.8), the tilted low beam; with 0 the beams are level, as for
// high beam.
Drawing HeadLamp(float beamDrop) {
    Drawing lamp;
    lamp.Pen(1.8f).Line({{16, 6}, {13, 6}, {13, 18}, {16, 18}}).Arc({16, 12}, 6, 0, 180);
    for (float y : {7.5f, 12.0f, 16.5f}) lamp.Line({{9, y}, {2.5f, y - beamDrop}});
    return lamp;
}

// A ring between two brackets: the arcs are centred on 90 and 270 degrees, which puts them at the
// right and left. Callers draw their own symbol inside.
Drawing BrakeSign() {
    return Drawing()
        .Pen(1.7f)
        .Ring(Middle, 7.4f)
        .Arc(Middle, 10.8f, 50, 130)
        .Arc(Middle, 10.8f, 230, 310);
}

// Points left; the right arrow is this one mirrored.
Drawing SideArrow() {
    return Drawing().Polygon(
        {{3, 12}, {12, 20}, {12, 15.5f}, {21, 15.5f}, {21, 8.5f}, {12, 8.5f}, {12, 4}}, 0.6f);
}

/// Ticks over `sweep` degrees that end as far to the right as they begin to the left.
Drawing Scale(int intervals, float sweep, float length, float pen) {
    // There is one tick more than there are intervals, as both ends get one. With 9 intervals over
    // 180 degrees the ticks stand 20 degrees apart, from -90 to 90. `intervals` must be above
    // zero, because it divides.
    Drawing scale;
    scale.Pen(pen);
    for (int i = 0; i <= intervals; ++i) {
        const float angle = sweep * (static_cast<float>(i) / intervals - 0.5f);
        scale.Line(
            {Drawing::Polar(Middle, 11.0f, angle), Drawing::Polar(Middle, 11.0f - length, angle)});
    }
    return scale;
}

// The sprites are drawn by the member initialisers, so making one Pictures renders the whole set.
struct Pictures {
    using Ptr = ui::SpritePtr;
    // The arc leaves 76 degrees open at the top, from 322 round to 38, where the upright stroke
    // passes through.
    Ptr power =
        Sprite::FromDrawing(Drawing().Arc({12, 11.5f}, 8, 38, 322).Line({{12, 21}, {12, 12}}));
    Ptr lowBeam = Sprite::FromDrawing(HeadLamp(2.2f)), highBeam = Sprite::FromDrawing(HeadLamp(0));
    Ptr left = Sprite::FromDrawing(SideArrow()), right = Sprite::FromDrawing(SideArrow().MirrorX());
    Ptr hazard = Sprite::FromDrawing(Drawing()
                                         .Pen(1.7f)
                                         .Loop({{12, 21}, {22, 4}, {2, 4}})
                                         .Loop({{12, 13.6f}, {15.6f, 7.6f}, {8.4f, 7.6f}}));
    Ptr abs = Sprite::FromDrawing(
        BrakeSign().Line({{9, 8.6f}, {12, 15.8f}, {15, 8.6f}}).Line({{10, 10.6f}, {14, 10.6f}}));
    Ptr park =
        Sprite::FromDrawing(BrakeSign().Line({{12, 16}, {12, 11.6f}}).Disc({12, 8.3f}, 1.1f));
    Ptr skid = Sprite::FromDrawing(Drawing()
                                       .Pen(1.7f)
                                       .Block({4, 12}, {20, 17}, 1.5f)
                                       .Polygon({{7, 16}, {9, 21}, {15, 21}, {17, 16}}, 0.5f)
                                       .Curve({8, 9.5f}, {3, 7}, {7, 5.5f})
                                       .Curve({7, 5.5f}, {10, 4}, {6, 2})
                                       .Curve({17, 9.5f}, {12, 7}, {16, 5.5f})
                                       .Curve({16, 5.5f}, {19, 4}, {15, 2}));
    Ptr heat = Sprite::FromDrawing(Drawing()
                                       .Pen(2.6f)
                                       .Line({{11, 21}, {11, 8}})
                                       .Disc({11, 6}, 4)
                                       .Pen(1.6f)
                                       .Line({{11, 19}, {17, 19}})
                                       .Line({{11, 15.5f}, {17, 15.5f}})
                                       .Line({{11, 12}, {17, 12}}));
    Ptr turbo = Sprite::FromDrawing(Drawing()
                                        .Pen(2.0f)
                                        .Ring({11, 11}, 7.5f)
                                        .Disc({11, 11}, 2.8f)
                                        .Block({11, 15}, {22, 19.5f}, 0.6f));
    // The 20 degree steps must agree with the numbers that AddMainDial places, and the left end
    // with its needle's rest at -90.
    Ptr revScale =
        Sprite::FromDrawing(Scale(9, 180, 1.0f, 0.28f).Pen(0.14f).Arc(Middle, 11.0f, -90, 90), 256);
    // Four intervals over 270 degrees put a tick every 67.5 degrees. The first, at -135, is where
    // the small needles rest.
    Ptr smallScale =
        Sprite::FromDrawing(Scale(4, 270, 1.8f, 0.8f).Pen(0.5f).Arc(Middle, 11.0f, -135, 135));
};

// Drawn at the first call and kept for the rest of the run, so further HUDs share the same
// sprites.
const Pictures& Drawn() {
    static const Pictures pictures;
    return pictures;
}

// The button must have a child "Icon" with an image on it, as those from AddHudSwitch do; the
// result is dereferenced without a check.
ui::Image& IconOf(const Node& button) {
    return *button.Child("Icon").Object().Get<ui::Image>();
}

void AddIndicatorSwitch(const Node& row, std::string name, const Picture& icon,
                        VehicleIndicatorButton::BlinkerType type, Color lit) {
    const auto button = AddHudSwitch(row, std::move(name), icon);
    // The three blinker switches differ only in type, picture and lit colour; they share the unlit
    // colour with the headlight switch.
    auto& indicator = button.Add<VehicleIndicatorButton>();
    indicator.SetBlinkerType(type);
    indicator._targetGraphic = IconOf(button);
    indicator._onColor = lit;
    indicator._offColor = Ink;
}

Node AddSwitches(const Node& controls) {
    using enum VehicleIndicatorButton::BlinkerType;
    const auto row =
        controls.Row("Switches", {.spacing = 14.0f, .stretch = false}).At(Anchor::Top, {0, -24});
    // The button type is what tells the ignition switch from the view switch below; both carry the
    // same component.
    AddHudSwitch(row, "Ignition", Drawn().power).Add<Traxvel_UIDashboardButton>()._buttonType =
        Job::Start;

    const auto lights = AddHudSwitch(row, "Lights", Drawn().lowBeam);
    auto& beams = lights.Add<VehicleHeadlightButton>();
    beams._iconImage = IconOf(lights);
    // Off and low beam share a picture and are told apart by colour alone. High beam changes both
    // picture and colour.
    beams._offSprite = beams._lowBeamSprite = Drawn().lowBeam;
    beams._highBeamSprite = Drawn().highBeam;
    beams._offColor = Ink;
    beams._lowBeamColor = Blinker;
    beams._highBeamColor = Color::Hex(0x5CB0FF);

    AddIndicatorSwitch(row, "Left Indicator", Drawn().left, Left, Blinker);
    AddIndicatorSwitch(row, "Hazard", Drawn().hazard, Hazard, Palette::Bad);
    AddIndicatorSwitch(row, "Right Indicator", Drawn().right, Right, Blinker);
    AddHudSwitch(row, "View", Icon::Camera).Add<Traxvel_UIDashboardButton>()._buttonType =
        Job::ChangeCamera;
    return row;
}

/// A mark at the rim of a round dial, `restAngle` degrees clockwise from straight up.
Object& AddNeedle(const Node& dial, float restAngle, Vec2 size, float inset) {
    // The outer group holds the fixed rest angle and the inner one is returned, so whoever turns
    // the needle can count from zero at the start of the scale. The angle is negated because a
    // positive turn about Z runs anticlockwise: a rest of -90 becomes +90 and points left.
    const auto rest = dial.Group("Rest");
    rest.Object().SetLocalRotation(Euler(0.0f, 0.0f, -restAngle));
    const auto needle = rest.Group("Needle");
    // The mark hangs from the top edge, `inset` below it, and not from the centre, so turning the
    // group carries it along the rim and leaves the middle of the dial free for text.
    needle.Shape("Mark", TuningUiTheme::Accent, Round)
        .At(Anchor::Top, {0.0f, -inset})
        .Size(size.x, size.y);
    return needle.Object();
}

void AddMainDial(const Node& gauges, DrivingHud& hud, Traxvel_DashboardInputs& inputs) {
    Traxvel_UIDashboardDisplay& display = hud.display;
    const auto dial = gauges.Shape("Dial", Palette::Glass, Round)
                          .At(Anchor::BottomRight, {-490, 28})
                          .Size(264, 264);
    dial.Add<QRX::Localization::UntranslatedText>();
    // Kept in dialMarks so that users of the HUD can reach the scales after it is built.
    hud.dialMarks.push_back(dial.Image("Scale", Drawn().revScale, 0.0f, Ink).Fill());
    // Numbers 1 to 8 stand at the inner ticks of the scale, and the end ticks for 0 and 9 stay
    // bare. For example, 4 gives 4 * 20 - 90 = -10 degrees, just left of the top. A change of
    // range has to be made here and in the scale together.
    for (int thousands = 1; thousands < 9; ++thousands) {
        const Vec2 place = Drawing::Polar({}, 96.0f, thousands * 20.0f - 90.0f);
        dial.Label("Revs", std::to_string(thousands), TextRole::Caption)
            .FontSize(16)
            .At(Anchor::Center, place);
    }
    // Rests at the left end, on the tick for zero.
    inputs.RPMNeedle = AddNeedle(dial, -90.0f, {7, 34}, 3.0f);

    display.KMHLabel = dial.Label("Speed", "", TextRole::Display)
                           .FontSize(74)
                           .Align(Anchor::Center)
                           .At(Anchor::Center, {0, 12})
                           .Size(170, 124);
    display.GearLabel = dial.Label("Gear", "", TextRole::Title)
                            .FontSize(40)
                            .Colored(TuningUiTheme::Accent)
                            .Align(Anchor::Center)
                            .At(Anchor::Bottom, {0, 8})
                            .Size(56, 48);

    // Makes a lamp in the unlit colour at an offset from the dial's centre, where negative y is
    // downwards. The display gets the same colour as color_Off, so a lamp that is switched off
    // looks as it did at the start.
    const auto lamp = [&](std::string name, const Picture& icon, Vec2 place) {
        return dial.Image(std::move(name), icon, 28.0f, Unlit).At(Anchor::Center, place);
    };
    display.color_Off = Unlit;
    display.ABS = lamp("ABS", Drawn().abs, {-54, -66});
    display.ESP = lamp("ESP", Drawn().skid, {-18, -62});
    display.Park = lamp("Park", Drawn().park, {18, -62});
    display.Headlights = lamp("Headlights", Drawn().lowBeam, {54, -66});
    display.leftIndicator = lamp("Left", Drawn().left, {-98, -32});
    display.rightIndicator = lamp("Right", Drawn().right, {98, -32});
    display.rpmIndicator =
        dial.Shape("Shift Light", Unlit, Round).At(Anchor::Center, {0, 74}).Size(40, 6);
}

void AddSmallDials(const Node& gauges, DrivingHud& hud, Traxvel_DashboardInputs& inputs) {
    const auto row = gauges.Row("Small Dials", {.spacing = 8.0f, .stretch = false})
                         .At(Anchor::BottomLeft, {530, 28});
    // Builds one dial and fills in both references for the inputs: the whole dial as the gauge,
    // and the inner group from AddNeedle as the needle. The dials start hidden, so one stays out
    // of sight until something shows it.
    const auto add = [&](std::string name, const Picture& icon, Ref<Object>& gauge,
                         Ref<Object>& needle) {
        const auto dial = row.Shape(std::move(name), Palette::Glass, Round).Size(76, 76).Hidden();
        hud.dialMarks.push_back(
            dial.Image("Scale", Drawn().smallScale, 0.0f, Ink.WithAlpha(0.6f)).Fill(3.0f));
        dial.Image("Icon", icon, 28.0f, Ink).At(Anchor::Center);
        gauge = dial;
        needle = AddNeedle(dial, -135.0f, {6, 17}, 2.0f);
        return dial;
    };
    // Takes the dial that `add` returns. Only fuel and heat get this lamp; for the other two the
    // returned dial is dropped.
    const auto warning = [](const Node& dial) {
        return dial.Shape("Warning", Unlit, Round).At(Anchor::Bottom, {0, 7}).Size(9, 9);
    };
    hud.display.fuelIndicator =
        warning(add("Fuel", Icon::Fuel, inputs.fuelGauge, inputs.fuelNeedle));
    hud.display.heatIndicator =
        warning(add("Heat", Drawn().heat, inputs.heatGauge, inputs.heatNeedle));
    add("Turbo", Drawn().turbo, inputs.turboGauge, inputs.turboNeedle);
    add("Nitrous Left", Icon::Bolt, inputs.NOSGauge, inputs.NoSNeedle);
}

}  // namespace

// The one place that sets size, tone and roundness for the HUD's round buttons. Other code here
// looks up the button's "Icon" child by name, so that child has to stay.
Widget<ui::Button> AddHudSwitch(const Node& parent, std::string name, const Picture& icon) {
    return parent.IconButton(std::move(name), icon, Tone::Glass, 88.0f).Rounded(Round);
}

// The returned struct refers to the root and the display without owning them, so it is usable only
// as long as those objects exist.
DrivingHud AddDrivingHud(Object& top) {
    Object& root = top.AddChild("HUD");
    auto& inputs = root.Add<Traxvel_DashboardInputs>();
    auto& display = root.Add<Traxvel_UIDashboardDisplay>();
    // Sorted lowest, beneath the instruments at -1, so that the wide drag area does not lie over
    // the buttons.
    MakeCanvas(root.AddChild("Orbit"), -10).TouchArea("Drag Area").Add<Traxvel_MobileUIDrag>();

    // The gauges change every frame, so they have a canvas to themselves.
    const auto instruments = MakeCanvas(root.AddChild("Instruments"), -1);
    instruments.Add<ui::CanvasGroup>();
    instruments.Add<CockpitGaugeFade>();
    const auto gauges = instruments.Group("Gauges");
    // Only the gauges are handed to the safe area layout; the canvas itself is left alone.
    instruments.Add<QrxSafeAreaAnchorLayout>().targets = {gauges.Box()};

    const auto screen = MakeCanvas(root.AddChild("Driving")).Group("Safe Area");
    screen.Add<QrxSafeAreaFitter>();
    const auto controls = screen.Group("Controls");
    AddTouchPanel(controls);
    // The display gets gauges and controls as separate nodes, so it can show or hide one without
    // the other.
    display.gauges = gauges;
    display.controllerButtons = controls;
    // Hangs on the screen and not on the controls, so hiding the controls does not take the
    // recorder's text away.
    display.recordingLabel =
        screen.Label("Recorder", "", TextRole::Hud).At(Anchor::Top, {0, -128}).Hidden();

    // AddSwitches runs while the struct is being filled, so the controls must exist by now.
    // dialMarks starts empty and is filled by the next two calls.
    DrivingHud hud{root, display, screen, controls, AddSwitches(controls)};
    AddMainDial(gauges, hud, inputs);
    AddSmallDials(gauges, hud, inputs);
    // Needs hud.switches, because the "Doors" switch joins that row.
    AddCockpitControls(hud);
    AddAirSuspensionControl(hud);
    return hud;
}

}  // namespace Tarmavion::Content
