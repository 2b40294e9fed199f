#include "content/screens/performance_screen.h"

#include "tuning/editor/vehicle_performance_graph.h"
#include "tuning/editor/vehicle_performance_panel.h"
#include "tuning/hub/tuning_menu.h"

namespace Tarmavion::Content {

using namespace engine;
using Panel = VehiclePerformancePanel;

namespace {

constexpr int GearRows = 8;
constexpr float RowHeight = 64.0f, EditorWidth = 1060.0f;

/// A caption, a slider between minus and plus, and the figure; a gear also shows its speed.
Panel::Control AddControl(Node list, std::string key, std::string_view phrase, int gear = -1,
                          bool speedColumn = false) {
    const std::string name = gear < 0 ? key : "Gear " + std::to_string(gear + 1);
    const auto row = list.Row(name, {.spacing = 12}).Height(RowHeight);
    Panel::Control control{.key = std::move(key), .gearIndex = gear, .row = row};
    const auto label = row.Label("Caption").FontSize(26).Width(290);
    if (!phrase.empty()) label.Phrase(phrase);
    control.label = label;
    control.minus = row.IconButton("Minus", Icon::Minus, Tone::Secondary, 56);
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

void AddEnginePage(Node editor, Panel& panel) {
    const auto page = editor.Group("Engine Page").AsColumn({.spacing = 10});
    panel.enginePage = page;
    panel.controls.push_back(AddControl(page, "torque", "performance.torque"));
    panel.controls.push_back(AddControl(page, "peak", "performance.peak"));
    panel.controls.push_back(AddControl(page, "redline", "performance.redline"));
    panel.controls.push_back(AddControl(page, "inertia", "performance.inertia"));
}

void AddGearboxPage(Node editor, Panel& panel) {
    const auto page = editor.List("Gearbox Page", ui::Orientation::Vertical, {.spacing = 10});
    panel.gearboxPage = page;
    panel.gearboxScroll = page;
    const auto items = page.Items();
    panel.controls.push_back(AddControl(items, "final", "performance.final", -1, true));
    panel.controls.push_back(AddControl(items, "shift", "performance.shift", -1, true));
    panel.controls.push_back(AddControl(items, "delay", "performance.delay", -1, true));
    for (int gear = 0; gear < GearRows; ++gear)
        panel.controls.push_back(AddControl(items, "gear", "", gear));
}

void AddTabs(Node column, Panel& panel) {
    const auto tabs = column.Row("Tabs", {.spacing = 12}).Height(64);
    panel.engineTab = tabs.Tab("Engine", "", true).Phrase("performance.engine");
    panel.gearboxTab = tabs.Tab("Gearbox", "").Phrase("performance.gearbox");
    panel.vehicleTitle = tabs.Label("Car", "", TextRole::Heading)
                             .Align(Anchor::Right)
                             .Colored(TuningUiTheme::Muted)
                             .Grow();
}

void AddResets(Node column, Panel& panel) {
    const auto row = column.Row("Resets", {.spacing = 12}).Height(64);
    row.Spacer();
    const auto reset = [&](std::string name, std::string_view phrase) {
        return row.Button(std::move(name), "", Tone::Secondary, Icon::Refresh)
            .Phrase(phrase)
            .FontSize(24)
            .Size(300, 64);
    };
    panel.resetEngine = reset("Reset Engine", "performance.reset_engine");
    panel.resetGearbox = reset("Reset Gearbox", "performance.reset_gearbox");
    panel.resetAll = reset("Reset All", "performance.reset_all");
}

void AddChart(Widget<ui::Image> card, Panel& panel) {
    card.AsColumn({.spacing = 12, .padding = 28});
    card.Label("Heading", "", TextRole::Heading).Phrase("performance.chart").Height(40);
    panel.output = card.Label("Output", "", TextRole::Body).Height(40);
    const auto plot = card.Shape("Plot", TuningUiTheme::Surface, 12).Height(360);
    panel.graph = plot.Group("Graph").Fill(16).Add<VehiclePerformanceGraph>();
    panel.chartScale = card.Paragraph("Scale").FontSize(20).Colored(TuningUiTheme::Muted);
    const auto legend = card.Paragraph("Legend").Phrase("performance.legend.neutral").FontSize(20);
    panel.graphLegend = legend.Colored(TuningUiTheme::Muted);

    const auto heading =
        card.Label("Speeds Heading", "", TextRole::Heading).Phrase("performance.speeds").Height(40);
    panel.gearHeading = heading;
    panel.gearSpeeds = card.Paragraph("Speeds").FontSize(24);
}

}  // namespace

Panel& AddPerformanceEditor(Node host, Node region) {
    auto& panel = host.Add<Panel>();
    const auto row = region.Row("Columns", {.spacing = 24});
    row.Fill();
    const auto editor = row.Panel("Editor").Width(EditorWidth);
    editor.AsColumn({.spacing = 16, .padding = 28});
    AddTabs(editor, panel);
    const auto pages = editor.Group("Pages").Grow();
    AddEnginePage(pages, panel);
    AddGearboxPage(pages, panel);
    AddResets(editor, panel);
    AddChart(row.Panel("Chart").Grow(), panel);
    return panel;
}

void AddPerformanceScreen(const TuningPage& page) {
    page.title.Phrase("performance.title");
    Panel& panel = AddPerformanceEditor(page.root, page.body);
    panel.categoryMenu = page.menu.categoryMenu;
    page.back.OnClick("Close", panel, &Panel::Close);
}

}  // namespace Tarmavion::Content
