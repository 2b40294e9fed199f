/*
 * Builds a see-through table of live car data from one telemetry component. Pairs of readings for
 * the whole car come first, then a grid with a row for each quantity and a column for each wheel.
 * The helpers create the labels and write references to them into the component's fields, which
 * they receive by pointer or reference, so the component has to exist before the tables. No number
 * is written here; the cells start empty.
 */
#include "content/screens/telemetry_panel.h"

#include "content/screens/widgets.h"
#include "engine/scene/object.h"
#include "localization/untranslated_text.h"
#include "vehicle_sim/panels/telemetry.h"

namespace Tarmavion::Content {

using LabelRef = Traxvel_Telemetry::LabelRef;

namespace {

constexpr int sortOrder = 40;
constexpr float rowHeight = 25.0f, fontSize = 19.0f;

// The header and the wheel rows all come from here, so that they share height and spacing and
// their columns line up.
Widget<ui::StackLayout> AddRow(const Node& table, std::string name) {
    return table.Row(std::move(name), {.spacing = 8.0f, .expand = true}).Height(rowHeight);
}

// A wheel row is one heading and four values, each 100 wide, with four gaps of 8: 532 in all. That
// is just the inner width of the table, 572 less 20 on either side, so a wider cell means a wider
// table.
Widget<ui::Label> AddHeading(const Node& row, std::string_view text) {
    return row.Label("Heading", text, TextRole::Caption).FontSize(fontSize).Width(100.0f);
}

Widget<ui::Label> AddValue(const Node& row, std::string name, float width = 100.0f) {
    const auto value = row.Label(std::move(name)).FontSize(fontSize).Width(width);
    // Digits of equal width keep a number from jittering sideways while it changes.
    value->tabularDigits = true;
    return value.Align(Anchor::Right);
}

// Sets the order of the columns. The label lists passed to AddWheelRow must follow it: front left,
// front right, rear left, rear right.
constexpr std::array wheelNames{"FL", "FR", "RL", "RR"};

// An array cannot hold references, so the fields come as pointers, and each new label is assigned
// through its pointer into the component. None of them may be null.
void AddWheelRow(const Node& table, std::string name, std::array<LabelRef*, 4> labels) {
    // The name is copied here, not moved, because the heading on the next line still needs it.
    const auto row = AddRow(table, name);
    AddHeading(row, name);
    for (size_t i = 0; i < labels.size(); ++i) *labels[i] = AddValue(row, wheelNames[i]);
}

void AddWheelTable(const Node& table, Traxvel_Telemetry& t) {
    const auto header = AddRow(table, "Wheels");
    AddHeading(header, "Wheel").Colored(TuningUiTheme::Accent);
    for (const char* name : wheelNames) {
        // Aligned to the right, like the values that stand beneath it.
        AddHeading(header, name).Align(Anchor::Right).Colored(TuningUiTheme::Accent);
    }
    AddWheelRow(table, "RPM", {&t.RPM_WheelFL, &t.RPM_WheelFR, &t.RPM_WheelRL, &t.RPM_WheelRR});
    AddWheelRow(table, "Torque",
                {&t.Torque_WheelFL, &t.Torque_WheelFR, &t.Torque_WheelRL, &t.Torque_WheelRR});
    AddWheelRow(table, "Brake",
                {&t.Brake_WheelFL, &t.Brake_WheelFR, &t.Brake_WheelRL, &t.Brake_WheelRR});
    AddWheelRow(table, "Force",
                {&t.Force_WheelFL, &t.Force_WheelFR, &t.Force_WheelRL, &t.Force_WheelRR});
    AddWheelRow(table, "Angle",
                {&t.Angle_WheelFL, &t.Angle_WheelFR, &t.Angle_WheelRL, &t.Angle_WheelRR});
    AddWheelRow(
        table, "Sideways",
        {&t.Sideways_WheelFL, &t.Sideways_WheelFR, &t.Sideways_WheelRL, &t.Sideways_WheelRR});
    AddWheelRow(table, "Forward",
                {&t.Forward_WheelFL, &t.Forward_WheelFR, &t.Forward_WheelRL, &t.Forward_WheelRR});
    AddWheelRow(
        table, "Ground",
        {&t.GroundHit_WheelFL, &t.GroundHit_WheelFR, &t.GroundHit_WheelRL, &t.GroundHit_WheelRR});
}

struct Reading {
    const char* name;
    // Refers to a field of the telemetry component. Const on a Reading does not reach through the
    // reference, so AddReadings can still assign to it.
    LabelRef& label;
};

// Puts two readings on one line, without the gaps of the wheel rows. The cells take 100 + 190 +
// 110 + 96 = 496 of the 532 available, and the spacer between the pairs gets the remaining 36.
void AddReadings(const Node& table, const Reading& left, const Reading& right) {
    const auto row = table.Row(left.name, {.spacing = 0.0f}).Height(rowHeight);
    AddHeading(row, left.name);
    left.label = AddValue(row, left.name, 190.0f);
    row.Spacer();
    AddHeading(row, right.name).Width(110.0f);
    right.label = AddValue(row, right.name, 96.0f);
}

// Each caption serves as heading and as the name of its value's node, so renaming one here changes
// both.
void AddCarTable(const Node& table, Traxvel_Telemetry& t) {
    AddReadings(table, {"km/h", t.speed}, {"Throttle", t.throttle});
    AddReadings(table, {"Engine", t.engineRPM}, {"Brake", t.brake});
    AddReadings(table, {"Gear", t.gear}, {"Steer", t.steer});
    AddReadings(table, {"ABS", t.ABS}, {"Handbrake", t.handbrake});
    AddReadings(table, {"ESP", t.ESP}, {"Clutch", t.clutch});
    AddReadings(table, {"TCS", t.TCS}, {"Drivetrain", t.drivetrain});
    AddReadings(table, {"Spin", t.angularVelocity}, {"Control", t.controllable});
}

}  // namespace

void BuildTelemetryPanel(engine::Object& root) {
    const auto screen = MakeCanvas(root, sortOrder);
    // The table covers part of the driving screen, so its canvas leaves the pointer to the
    // controls beneath.
    screen->takesPointer = false;
    // The captions are literal texts and not phrase keys; this component on the root marks them
    // so.
    root.Add<QRX::Localization::UntranslatedText>();
    const auto table = screen.SafeArea()
                           .Glass("Telemetry")
                           .Colored(Palette::Glass.WithAlpha(0.78f))
                           .At(Anchor::TopLeft, {24, -24})
                           .Width(572.0f)
                           .AsColumn({.spacing = 0.0f, .padding = {20.0f, 14.0f}})
                           .FitHeight();

    auto& telemetry = root.Add<Traxvel_Telemetry>();
    telemetry.mainPanel = table;
    AddCarTable(table, telemetry);
    table.Group("Gap").Height(10.0f);
    AddWheelTable(table, telemetry);
}

}  // namespace Tarmavion::Content
