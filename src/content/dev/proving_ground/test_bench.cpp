/*
 * Builds the test bench, a panel with five pages of key hints, dashboard switches, gauges and
 * colour sliders. AddTestBench walks a table of titles and fill functions, makes a hidden column
 * for each entry, lets the function fill it and hands the column to the WindowSelector, which also
 * gets the two arrows. The fill functions do more than lay out widgets: they put some of them into
 * fields of the live HUD's own components, so the bench must be added after those exist.
 */
#include "content/dev/proving_ground/test_bench.h"

#include "content/dev/proving_ground/spare_gear.h"
#include "engine/ui/controls/scroll_bar.h"
#include "localization/untranslated_text.h"
#include "shell/preferences/driving_preferences.h"
#include "vehicle_views/hud/dashboard_button.h"
#include "vehicle_views/hud/dashboard_display.h"
#include "vehicle_views/hud/dashboard_inputs.h"
#include "vehicle_views/hud/slider_readouts.h"
#include "vehicle_views/hud/window_selector.h"

namespace Tarmavion::Content::ProvingGround {

using namespace engine;
using Job = Traxvel_UIDashboardButton::ButtonType;

namespace {

constexpr float SmallText = 19.0f;

// Adds one row of buttons that share its width. The name serves as both the object's name and the
// caption. No click handler is set here: a button's work rests on the dashboard component and the
// job stored in it.
void AddJobs(const Node& page, std::initializer_list<std::pair<const char*, Job>> jobs) {
    const auto row = page.Row("Row", {.spacing = 6.0f, .expand = true}).Height(56.0f);
    for (const auto& [name, job] : jobs) {
        const auto button = row.Button(name, name, Tone::Glass).FontSize(SmallText).Width(60.0f);
        button.Child("Text").Fill(4.0f);
        auto& dashboard = button.Add<Traxvel_UIDashboardButton>();
        dashboard._buttonType = job;
        // These buttons have no icon, so the caption is given to the component as its image.
        dashboard.image = button.Caption();
    }
}

// Takes the HUD without using it, so that its signature fits the table of fill functions in
// AddTestBench.
void FillKeys(const Node& page, const DrivingHud&) {
    constexpr std::pair<const char*, const char*> keys[] = {
        {"W A S D", "Drive"},          {"Space", "Handbrake"},    {"F", "Nitrous"},
        {"L  K", "Low and high beam"}, {"Q  E  Z", "Indicators"}, {"C  B", "View, look back"},
        {"R  P", "Record, replay"},    {"T", "Drop the trailer"}, {"G", "Slow motion"},
        {"1 to 5", "Siren"},
    };
    for (const auto& [key, action] : keys) {
        // Rows are 20 high and the page spaces them by 6, which makes a step of 26, the height of
        // the labels. The text may overhang its row and still not run into the next one.
        const auto row = page.Row(action, {.spacing = 0.0f}).Height(20.0f);
        row.Label("Key", key)
            .FontSize(SmallText)
            .Colored(TuningUiTheme::Accent)
            .Width(110.0f)
            .Height(26.0f);
        row.Label("Action", action).FontSize(SmallText).Grow().Height(26.0f);
    }
}

void FillCar(const Node& page, const DrivingHud& hud) {
    AddJobs(page, {{"ABS", Job::ABS}, {"ESP", Job::ESP}, {"TCS", Job::TCS}, {"SH", Job::SH}});
    AddJobs(page, {{"Lamps", Job::Headlights},
                   {"Left", Job::LeftIndicator},
                   {"Both", Job::HazardLights},
                   {"Right", Job::RightIndicator}});
    AddJobs(page, {{"Gear down", Job::GearDown}, {"Gear up", Job::GearUp}});

    const auto lever = page.Shape("Gear Lever", Palette::Glass, 14.0f).Height(56.0f);
    // A plain shape has to be made a pointer target before the scroll bar and the dashboard button
    // on it can be dragged or pressed.
    lever->pointerTarget = true;
    auto& bar = lever.Add<ui::ScrollBar>();
    bar.orientation = ui::Orientation::Horizontal;
    // Three steps and a handle a third of the bar long match the three gates D, N and R. Change
    // all of them together when a gate is added.
    bar.steps = 3;
    bar.handle = lever.Shape("Handle", TuningUiTheme::Accent.WithAlpha(0.55f), 14.0f).Box();
    bar.SetHandleSize(1.0f / 3.0f);
    const auto gates = lever.Row("Gates", {.spacing = 0.0f, .expand = true});
    for (const char* gate : {"D", "N", "R"})
        gates.Label(gate, gate).Align(Anchor::Center).Width(40.0f);
    // Sits on the same object as the scroll bar, so that the job and the bar's position are found
    // together.
    lever.Add<Traxvel_UIDashboardButton>()._buttonType = Job::Gear;

    const auto readings = page.Row("Readings").Height(56.0f);
    readings.Label("Caption", "Engine speed").FontSize(SmallText).Grow();
    // The HUD comes in as const, but its display is still open to changes, so this puts the label
    // into the live HUD.
    hud.display.RPMLabel =
        readings.Label("Engine Speed").FontSize(SmallText).Align(Anchor::Right).Width(70.0f);
    const auto dial = readings.Shape("Speedometer", Palette::Glass, ui::Image::Round).Size(56, 56);
    const auto needle = dial.Group("Needle");
    needle.Shape("Mark", TuningUiTheme::Accent).At(Anchor::Bottom, {0, 2}).Size(3, 26);
    // The HUD's root must already carry a Traxvel_DashboardInputs, since the pointer is used
    // straight away. It gets the group as its needle, not the thin mark, which keeps its own
    // offset inside the group.
    hud.root.Get<Traxvel_DashboardInputs>()->KMHNeedle = needle;
}

void FillSession(const Node& page, const DrivingHud& hud) {
    AddJobs(page, {{"Record", Job::Record}, {"Replay", Job::Replay}, {"Stop", Job::Neutral}});
    AddJobs(page, {{"Low", Job::Low}, {"Medium", Job::Med}, {"High", Job::High}});
    AddJobs(page, {{"Slow motion", Job::SlowMo}});
    const auto scheme = page.DropDown("Scheme");
    // One drop-down serves two owners: the preference component on it and the HUD's display.
    scheme.Add<MobileControllerPreference>().dropdown = scheme;
    hud.display.mobileControllersDropdown = scheme;
}

void FillTint(const Node& page, const DrivingHud& hud) {
    // Builds one named slider row and returns its slider, so that the caller can wire it to a
    // colour channel. The readout multiplies by 255 and shows no decimals: a slider at 0.2 reads
    // 51.
    const auto channel = [&](const char* name) {
        const auto row = page.Row(name).Height(56.0f);
        row.Label("Name", name).FontSize(SmallText).Width(60.0f);
        auto& reader = row.Add<Traxvel_UISliderTextReader>();
        reader.slider = row.Slider("Slider").Grow();
        reader.valueText = row.Label("Value").FontSize(SmallText).Align(Anchor::Right).Width(44.0f);
        reader.multiplier = 255.0f;
        reader.numbersAfter = 0;
        return reader.slider;
    };
    auto& colors = hud.root.Add<Traxvel_DashboardColors>();
    colors.huds = hud.dialMarks;
    colors.hudColor_R = channel("Red");
    colors.hudColor_G = channel("Green");
    colors.hudColor_B = channel("Blue");
}

}  // namespace

void AddTestBench(const DrivingHud& hud) {
    const auto panel = hud.screen.Glass("Test Bench")
                           .At(Anchor::TopRight, {-24, -24})
                           .Width(380.0f)
                           .AsColumn({.spacing = 0.0f, .padding = {18.0f, 14.0f}})
                           .FitHeight();
    panel.Add<QRX::Localization::UntranslatedText>();
    auto& selector = panel.Add<WindowSelector>();

    using Fill = void (*)(const Node&, const DrivingHud&);
    // The first entry spells out its pair type, and the braces after it take theirs from it. The
    // order here is the order in which the selector receives the pages.
    for (const auto& [title, fill] : {std::pair<const char*, Fill>{"Keys", FillKeys},
                                      {"Car", FillCar},
                                      {"Run", FillSession},
                                      {"Dial tint", FillTint},
                                      {"Spare gauges", FillSpareGauges}}) {
        const auto page = panel.Column(title, {.spacing = 6.0f}).Hidden();
        // Added before the page is filled, so that the title heads the column.
        page.Label("Title", title, TextRole::Heading)
            .FontSize(24.0f)
            .Align(Anchor::Center)
            .Height(44.0f);
        fill(page, hud);
        selector.windows.push_back(page);
    }
    // Floating keeps the arrows out of the column's layout, so they lie over the page title at the
    // panel's upper corners and take no height of their own.
    selector.leftArrow = panel.IconButton("Previous Page", Icon::ChevronLeft, Tone::Bare, 60.0f)
                             .Floating()
                             .At(Anchor::TopLeft, {6, -6});
    selector.rightArrow = panel.IconButton("Next Page", Icon::ChevronRight, Tone::Bare, 60.0f)
                              .Floating()
                              .At(Anchor::TopRight, {-6, -6});
}

}  // namespace Tarmavion::Content::ProvingGround
