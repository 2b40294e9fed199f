/*
 * Builds the touch controls for driving: pedals, keys, a steering wheel and a stick, all handed to
 * one component on their common group. The pictures are drawn in code and kept in static variables
 * inside functions, so each is made on first use and shared from then on. AddControl makes the
 * plate that pedals and keys have in common, while the wheel and the stick share a round form and
 * one place on the screen, and both start hidden. RegisterPedalFill stands apart and offers one
 * more drawn sprite under a resource path.
 */
#include "content/screens/touch_panel.h"

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/sprite.h"
#include "vehicle_sim/touch/ui_controller.h"
#include "vehicle_sim/touch/ui_joystick.h"
#include "vehicle_sim/touch/ui_steering_wheel.h"
#include "vehicle_views/hud/cockpit_screen_clearance.h"

namespace Tarmavion::Content {

using engine::Color;
using engine::Vec2;
using ui::Drawing;

namespace {

constexpr Color Ink{1.0f, 1.0f, 1.0f, 0.88f};
constexpr Color FaintInk{1.0f, 1.0f, 1.0f, 0.34f};
constexpr Color NitrousBlue = Color::Hex(0x5CC8FF);
constexpr float Round = ui::Image::Round;

/// Where a widget's foot stands, from a bottom corner, and its size.
struct Place {
    // `foot` is the middle of the widget's lower edge, measured from `corner`, so at a right
    // corner its x is negative. The gas pedal, 150 wide at -130, spans from -205 to -55.
    Vec2 corner, foot, size;
};

// The gaps are worked out by hand. The brake ends at -235 and the gas begins at -205, which leaves
// 30. The handbrake stands at 275, 35 above the brake's top at 240, and the nitrous at 385, 35
// above the gas pedal's top at 350.
constexpr Place gasPlace{Anchor::BottomRight, {-130, 50}, {150, 300}};
constexpr Place brakePlace{Anchor::BottomRight, {-345, 50}, {220, 190}};
constexpr Place handbrakePlace{Anchor::BottomRight, {-345, 275}, {140, 140}};
constexpr Place nitrousPlace{Anchor::BottomRight, {-130, 385}, {130, 130}};
constexpr Place leftPlace{Anchor::BottomLeft, {165, 50}, {200, 190}};
constexpr Place rightPlace{Anchor::BottomLeft, {400, 50}, {200, 190}};
// The wheel, 430 across, covers 60 to 490 from the left, and the arrow keys cover 65 to 500. They
// lie on the same ground, so keys and dial are alternatives and should not show together.
constexpr Vec2 dialCentre{275, 250};  // of the wheel and of the stick

// Pictures

ui::SpritePtr GasTread() {
    static const ui::SpritePtr sprite = [] {
        // The grid of 12 by 24 has the proportions of the gas pedal, 150 by 300, so the picture
        // fills the plate without distortion.
        Drawing tread({12, 24});
        tread.Pen(1.1f);
        for (const float x : {3.2f, 6.0f, 8.8f}) tread.Line({{x, 3.2f}, {x, 20.8f}});
        return ui::Sprite::FromDrawing(tread, 128);
    }();
    return sprite;
}

ui::SpritePtr BrakeTread() {
    static const ui::SpritePtr sprite = [] {
        // 22 by 19, in proportion to the brake's 220 by 190. A change to either size should keep
        // the two in step.
        Drawing tread({22, 19});
        tread.Pen(1.4f);
        for (const float y : {4.4f, 7.8f, 11.2f, 14.6f}) tread.Line({{4.4f, y}, {17.6f, y}});
        return ui::Sprite::FromDrawing(tread, 128);
    }();
    return sprite;
}

ui::SpritePtr HandbrakeSign() {
    // A ring between two arcs, with a P inside. Here y grows upwards and angles run clockwise from
    // the top. The bowl of the P is centred at 13.5 with a radius of 2.3, so its ends at 11.2 and
    // 15.8 meet the two short strokes.
    static const ui::SpritePtr sprite =
        ui::Sprite::FromDrawing(Drawing()
                                    .Pen(1.5f)
                                    .Ring({12, 12}, 7.4f)
                                    .Arc({12, 12}, 10.6f, 50, 130)
                                    .Arc({12, 12}, 10.6f, 230, 310)
                                    .Line({{12.4f, 11.2f}, {10, 11.2f}})
                                    .Line({{10, 8}, {10, 15.8f}, {12.4f, 15.8f}})
                                    .Arc({12.4f, 13.5f}, 2.3f, 0, 180));
    return sprite;
}

// The wheel is drawn on a grid of 48, in three layers.
constexpr Vec2 wheelGrid{48, 48}, hub{24, 24};

// A growth above 0 thickens every part of the wheel. The pen gets twice the growth because a
// stroke widens to both sides of its line.
Drawing WheelShape(float growth) {
    Drawing wheel(wheelGrid);
    wheel.Pen(5.0f + 2.0f * growth).Ring(hub, 20.4f);
    wheel.Polygon({{5, 25.5f}, {24, 27}, {43, 25.5f}, {43, 22.5f}, {24, 19}, {5, 22.5f}},
                  0.6f + growth);
    wheel.Polygon({{20.5f, 22}, {27.5f, 22}, {26, 5}, {22, 5}}, 0.6f + growth);
    return wheel.Disc(hub, 7.0f + growth);
}

struct WheelPictures {
    ui::SpritePtr body = ui::Sprite::FromDrawing(WheelShape(0.0f), 256);
    // Thin lines along the edges of the body. The rim's stroke of 5 around 20.4 runs from 17.9 to
    // 22.9, which gives the two radii here. The inner arcs break off near 90, 180 and 270 degrees,
    // where the three spokes meet the rim, so a change to WheelShape has to be repeated here.
    ui::SpritePtr edge = ui::Sprite::FromDrawing(Drawing(wheelGrid)
                                                     .Pen(0.4f)
                                                     .Ring(hub, 22.9f)
                                                     .Arc(hub, 17.9f, -82, 82)
                                                     .Arc(hub, 17.9f, 99, 170)
                                                     .Arc(hub, 17.9f, 190, 261)
                                                     .Ring(hub, 5.2f)
                                                     .Pen(0.9f)
                                                     .Line({{10, 24}, {15, 24}})
                                                     .Line({{33, 24}, {38, 24}})
                                                     .Line({{24, 10}, {24, 15}}),
                                                 256);
    // A mark at the top of the rim and a dot on the hub, kept apart from the body so that they can
    // have a colour of their own.
    ui::SpritePtr marks = ui::Sprite::FromDrawing(
        Drawing(wheelGrid).Block({23, 42.2f}, {25, 46.6f}, 0.3f).Disc(hub, 2.0f), 192);
};

// Widgets

void AddRim(const Node& plate, float cornerRadius, Color color = FaintInk) {
    // The fill is clear, so just the border shows and the plate's changing colour stays visible
    // inside it.
    const auto rim = plate.Shape("Rim", engine::Colors::Clear, cornerRadius);
    rim->borderWidth = 3.0f;
    rim->borderColor = color;
}

/// A plate of dark glass that lights up under the finger.
Widget<Traxvel_UIController> AddControl(const Node& parent, std::string name, const Place& place,
                                        float cornerRadius, Color lit) {
    // White, so that the visible colour comes from the button's colour block further down.
    const auto plate = parent.Shape(std::move(name), engine::Colors::White, cornerRadius);
    plate.Box().Place(place.corner, place.foot, place.size);
    // Once the pivot is at the bottom centre, the position is set again, so that place.foot
    // describes the middle of the lower edge.
    plate.Box().SetPivot(Anchor::Bottom);
    plate.Box().SetAnchoredPosition(place.foot);
    plate->pointerTarget = true;
    plate->hitPadding = -14.0f;
    AddRim(plate, cornerRadius);

    // The button is here for its colours and gets no click handler; input goes through the
    // controller added last. Three states share the glass colour, so a plate changes its look when
    // pressed and does not stay lit after being selected.
    ui::ColorBlock& colors = plate.Add<ui::Button>().colors;
    colors.normal = colors.highlighted = colors.selected = Palette::Glass;
    colors.pressed = lit.Shaded(0.8f).WithAlpha(0.8f);
    colors.fadeSeconds = 0.06f;
    return Widget(plate.Add<Traxvel_UIController>());
}

Widget<Traxvel_UIController> AddPedal(const Node& parent, std::string name, const Place& place,
                                      const ui::SpritePtr& tread, Color lit) {
    const auto pedal = AddControl(parent, std::move(name), place, 34.0f, lit);
    pedal.Image("Tread", tread, 0.0f, Ink.WithAlpha(0.7f)).Fill();
    return pedal;
}

Widget<Traxvel_UIController> AddKey(const Node& parent, std::string name, const Place& place,
                                    const Picture& icon, Color ink, Color lit) {
    // A square place gives a round key, as for the handbrake at 140 by 140; the steering keys at
    // 200 by 190 get a corner of 44. The icon is 0.6 of the height, so 84 and 114.
    const float radius = place.size.x == place.size.y ? Round : 44.0f;
    const auto key = AddControl(parent, std::move(name), place, radius, lit);
    key.Image("Icon", icon, place.size.y * 0.6f, ink).At(Anchor::Center);
    return key;
}

Widget<Traxvel_UIController> AddNitrous(const Node& parent, std::string name) {
    return AddKey(parent, std::move(name), nitrousPlace, Icon::Bolt, NitrousBlue,
                  NitrousBlue.Shaded(0.6f));
}

/// A round widget about `dialCentre`, which the pointer can take hold of.
Widget<ui::Image> AsDial(Widget<ui::Image> image, float size) {
    // Anchored to the bottom left corner but turned about its own middle, so the position set
    // below is the centre of the dial.
    image.Box().Place(Anchor::BottomLeft, {}, Vec2(size));
    image.Box().SetPivot(Anchor::Center);
    image.Box().SetAnchoredPosition(dialCentre);
    image->pointerTarget = true;
    return image;
}

Widget<Traxvel_UISteeringWheelController> AddWheel(const Node& parent) {
    static const WheelPictures pictures;
    const auto group = parent.Group("Steering Wheel");
    const auto wheel =
        AsDial(group.Image("Wheel", pictures.body, 0.0f, Palette::Glass.WithAlpha(0.78f)), 430.0f);
    // Edge and marks are children of the wheel's image, so they turn along with it.
    wheel.Image("Edge", pictures.edge, 0.0f, Ink.WithAlpha(0.55f)).Fill();
    wheel.Image("Marks", pictures.marks, 0.0f, TuningUiTheme::Accent).Fill();

    // The controller sits on the group and receives the box of the image inside it. Turning the
    // wheel therefore leaves the group, and whatever else is added to it, upright.
    auto& controller = group.Add<Traxvel_UISteeringWheelController>();
    controller.steeringTyreRect = wheel.Box();
    // A thumb cannot go round and round: full lock is less than half a turn.
    controller.steeringWheelMaximumsteerAngle = 150.0f;
    controller.steeringWheelResetPosSpeed = 8.0f;
    return Widget(controller);
}

Widget<Traxvel_UIJoystick> AddStick(const Node& parent) {
    const auto circle = AsDial(parent.Shape("Joystick", Palette::Glass, Round), 310.0f);
    circle->hitPadding = -50.0f;
    AddRim(circle, Round);
    circle.Image("Left", Icon::ChevronLeft, 56.0f, Ink).At(Anchor::Left, {16, 0});
    circle.Image("Right", Icon::ChevronRight, 56.0f, Ink).At(Anchor::Right, {-16, 0});

    // The knob's edge reaches the rim after 155 - 65 = 90 of travel from the centre.
    const auto knob = circle.Shape("Knob", Ink, Round).At(Anchor::Center).Size(130, 130);
    knob->gradientTint = {0.7f, 0.7f, 0.72f};
    knob->glowWidth = 12.0f;
    knob.Shape("Dot", TuningUiTheme::Accent, Round).At(Anchor::Center).Size(36, 36);

    auto& stick = circle.Add<Traxvel_UIJoystick>();
    stick.backgroundSprite = circle.Box();
    stick.handleSprite = knob.Box();
    return Widget(stick);
}

}  // namespace

// Creates every control up front, whichever way of steering is in use, and returns the component
// that holds them. The arrow keys are left visible, the stick and the wheel hidden.
Widget<Traxvel_MobileButtons> AddTouchPanel(const Node& parent) {
    constexpr Color amber = TuningUiTheme::Accent;
    const auto group = parent.Group("Touch Controls");
    auto& panel = group.Add<Traxvel_MobileButtons>();

    panel.gasButton = AddPedal(group, "Gas", gasPlace, GasTread(), amber);
    panel.brakeButton = AddPedal(group, "Brake", brakePlace, BrakeTread(), Palette::Bad);
    panel.handbrakeButton =
        AddKey(group, "Handbrake", handbrakePlace, HandbrakeSign(), Ink, Palette::Bad);
    panel.NOSButton = AddNitrous(group, "Nitrous");
    panel.leftButton = AddKey(group, "Steer Left", leftPlace, Icon::ChevronLeft, Ink, amber);
    panel.rightButton = AddKey(group, "Steer Right", rightPlace, Icon::ChevronRight, Ink, amber);
    panel.joystick = AddStick(group).Hidden();

    const auto wheel = AddWheel(group).Hidden();
    panel.steeringWheel = wheel;
    // A second nitrous key in the same place as the first, but inside the wheel's group, so it
    // shows and hides with the wheel.
    panel.NOSButtonSteeringWheel = AddNitrous(wheel, "Wheel Nitrous");

    auto& clearance = group.Add<CockpitScreenClearance>();
    // Reads the controls back from the panel, so this must follow their assignment. The six pedals
    // and keys are listed; the stick, the wheel and its nitrous key are not. GetOrAdd keeps a
    // canvas group that is already there and does not add a second.
    for (const engine::Ref<Traxvel_UIController>& control :
         {panel.gasButton, panel.brakeButton, panel.handbrakeButton, panel.NOSButton,
          panel.leftButton, panel.rightButton}) {
        clearance.controls.emplace_back(control->Owner().GetOrAdd<ui::CanvasGroup>());
    }
    return Widget(panel);
}

// Registers a function that makes the sprite for the fill path. The drawing is done on that
// function's first run and kept; each run then hands out a copy of its own, so a change to one
// copy's own fields does not touch the kept sprite.
void RegisterPedalFill() {
    engine::Resources::Add<ui::Sprite>(std::string(Traxvel_MobileButtons::pedalFillPath), [] {
        static const ui::SpritePtr bar =
            ui::Sprite::FromDrawing(Drawing({12, 24}).Block({0.5f, 0.5f}, {11.5f, 23.5f}, 2.3f));
        return std::make_shared<ui::Sprite>(*bar);
    });
}

}  // namespace Tarmavion::Content
