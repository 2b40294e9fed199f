/*
 * Draws the panel from the bound car and its factory counterpart, and changes neither. Refresh is
 * the way in: it updates the buttons, title and rows, then the chart, then the texts. The chart
 * must come before the texts, because the peak figures and axis scales are read back from it.
 * Without a car the rows and outputs fall to dashes and the chart is cleared. A language change
 * relabels the gear rows and then runs the same refresh.
 */
#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/core/text_format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "tuning/editor/vehicle_performance_graph.h"
#include "tuning/editor/vehicle_performance_panel.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;

namespace Tarmavion {
namespace {

constexpr std::string_view Dash = "—";

/// The bars of the gear list: entry n is n en dashes.
const std::array<std::string, 19>& SpeedBars() {
    // Built on the first call and kept. Entry 0 stays empty and the longest bar has 18 dashes, the
    // limit that the gear list clamps to.
    static const std::array<std::string, 19> bars = [] {
        std::array<std::string, 19> made;
        for (int n = 1; n < 19; ++n) made[n] = made[n - 1] + "–";
        return made;
    }();
    return bars;
}

/// Halves go to the even neighbour on this screen, before a pattern writes the figure.
double Even(float value) {
    return RoundHalfEven(static_cast<double>(value));
}

/// A figure as the screen shows it: halves go to the even neighbour, whatever the pattern.
std::string Shown(float value, std::string_view pattern) {
    // With "0.00" a value of 0.125 becomes 12.5, rounds to 12 and shows as 0.12; with another
    // pattern the value is rounded to a whole number.
    const double scale = pattern == "0.00" ? 100.0 : 1.0;
    return FormatNumber(RoundHalfEven(static_cast<double>(value) * scale) / scale, pattern);
}

void Write(const Ref<ui::Label>& label, std::string_view text) {
    // Refresh runs after each accepted edit, so a label whose text has not changed is left alone.
    if (label && label->Text() != text) label->SetText(text);
}

void SetUsable(const Ref<ui::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

struct Range {
    float min = 0.0f, max = 1.0f, value = 0.0f;
};

/// The slider's range on this car, and where the car stands in it.
Range RangeOf(const VehiclePerformancePanel::Control& control, const CarSetup& car,
              const CarSetup& factory) {
    // The limits come mostly from the factory car, so repeated edits cannot widen them. The peak
    // and shift limits also depend on the car's present redline and move with it.
    const std::string_view key = control.key;
    const float idle = factory.minEngineRPM;
    if (key == "torque")
        return {0.5f * factory.maxEngineTorque, 2.0f * factory.maxEngineTorque,
                car.maxEngineTorque};
    // Keeps the torque peak clear of idle and redline: with an idle of 800 and a redline of 6500
    // it can lie from 1000 to 6200.
    if (key == "peak") return {idle + 200.0f, car.maxEngineRPM - 300.0f, car.maxEngineTorqueAtRPM};
    if (key == "redline")
        return {std::max(idle + 1500.0f, 0.75f * factory.maxEngineRPM), 1.3f * factory.maxEngineRPM,
                car.maxEngineRPM};
    if (key == "inertia") return {0.02f, 0.4f, car.engineInertia};
    if (key == "final")
        return {0.6f * factory.finalRatio, 1.5f * factory.finalRatio, car.finalRatio};
    if (key == "shift") return {idle + 600.0f, car.maxEngineRPM - 100.0f, car.gearShiftUpRPM};
    if (key == "delay") return {0.05f, 0.5f, car.gearShiftingDelay};
    if (key == "gear") {
        // Used as an index unchecked; RefreshRow has already tested it against both cars' gears.
        const int i = control.gearIndex;
        const float stock = factory.gears[i].txMaxRatio;
        float upper = 1.5f * stock;
        // A gear has to stay at least 0.01 below the one before it. With a stock ratio of 2.00 the
        // upper limit would be 3.00, but a previous gear at 2.50 lowers it to 2.49.
        if (i > 0) upper = std::min(upper, car.gears[i - 1].txMaxRatio - 0.01f);
        // The lower limit gives way to the upper, so the range can shrink to a point but not turn
        // over: if the previous gear is at 0.90, a stock ratio of 2.00 gives 0.89 for both.
        return {std::min(0.5f * stock, upper), upper, car.gears[i].txMaxRatio};
    }
    return {};
}

// These keys are the ones that Change snaps to whole units or fifties, so no decimals are lost by
// showing them without any.
bool IsWholeNumberKey(std::string_view key) {
    return key == "torque" || key == "peak" || key == "redline" || key == "shift";
}

}  // namespace

// The row, text and gear list code dereferences both cars and relies on this having been tested
// first.
bool VehiclePerformancePanel::Available() const {
    return vehicle && factory;
}

void VehiclePerformancePanel::RefreshLanguage() {
    for (Control& control : controls) {
        if (control.key != "gear" || !control.label) continue;
        const int gear = control.gearIndex + 1;
        control.label->SetText(compactGearbox
                                   ? fmt::format("#{}", gear)
                                   : QrxUiLocalization::Format("performance.gear", gear));
    }
    // Units and the title for a missing car are localized too, so the whole screen is redrawn.
    Refresh();
}

void VehiclePerformancePanel::Refresh() {
    const bool available = Available();
    SetUsable(resetEngine, available);
    SetUsable(resetGearbox, available);
    SetUsable(resetAll, available);
    Write(vehicleTitle, available
                            ? std::string_view(factory->Owner().Name())
                            : std::string_view(QrxUiLocalization::Text("performance.missing")));
    // Runs before the early return below, so that without a car the rows still get their dashes
    // and are disabled.
    for (Control& control : controls) RefreshRow(control, available);

    if (!available) {
        Write(output, Dash);
        Write(powerOutput, Dash);
        Write(gearSpeeds, "");
        if (graph) graph->Clear();
        return;
    }
    // The axis reaches the higher of the two redlines, so both curves fit: with 7000 on the car
    // and 6500 at the factory it runs to 7000 and the dashed curve ends at 6500.
    if (graph)
        graph->Show(vehicle->engineTorqueCurve.get(), stockCurve.get(), vehicle->minEngineRPM,
                    std::max(vehicle->maxEngineRPM, factory->maxEngineRPM), vehicle->maxEngineRPM,
                    factory->maxEngineRPM);
    RefreshTexts();
}

void VehiclePerformancePanel::RefreshRow(Control& control, bool available) {
    const bool gear = control.key == "gear";
    // A gear must exist in three places: the working ratios, which Change writes, and the gears of
    // both cars, which RangeOf reads.
    const bool rowAvailable =
        available &&
        (!gear || (control.gearIndex >= 0 && control.gearIndex < std::ssize(working.ratios) &&
                   control.gearIndex < std::ssize(vehicle->gears) &&
                   control.gearIndex < std::ssize(factory->gears)));
    if (control.row) {
        // Without a car the rows stay visible with dashes, apart from the shift and delay rows,
        // which are hidden in any case. A gear that this car lacks keeps its row just in the
        // compact layout, and there if it has no speed readout.
        bool shown = !available || rowAvailable;
        if (control.key == "shift" || control.key == "delay")
            shown = false;
        else if (gear && available && !rowAvailable)
            shown = compactGearbox && !control.speedValue;
        if (control.row->ActiveSelf() != shown) control.row->SetActive(shown);
    }
    SetUsable(control.minus, rowAvailable);
    SetUsable(control.plus, rowAvailable);
    if (control.slider) control.slider->interactable = rowAvailable;
    RefreshSpeed(control, rowAvailable && gear);

    if (!rowAvailable) {
        Write(control.value, Dash);
        return;
    }
    const Range range = RangeOf(control, *vehicle, *factory);
    if (control.slider) {
        ui::Slider& slider = *control.slider;
        synchronizing = true;
        // The old value is moved into the new range first, so that SetRange finds nothing to
        // clamp: when the redline drops to 6500, a shift slider at 6800 goes to 6400.
        slider.SetValueSilently(std::max(range.min, std::min(slider.Value(), range.max)));
        slider.SetRange(range.min, range.max);
        slider.SetValueSilently(range.value);
        synchronizing = false;
    }
    Write(control.value, Shown(range.value, IsWholeNumberKey(control.key) ? "0" : "0.00"));
}

void VehiclePerformancePanel::RefreshSpeed(Control& control, bool available) {
    if (!control.speedValue) return;
    float speed = 0.0f;
    if (available) {
        speed = std::min(vehicle->maxspeed,
                         static_cast<float>(vehicle->gears[control.gearIndex].maxSpeed));
        const int shown = RoundToInt(speed);
        // The cached figure spares formatting an unchanged speed. It starts at INT_MIN, which
        // matches neither a speed nor the -1 of the dash, so the first refresh writes the label.
        if (shown != control.displayedSpeed) {
            control.speedValue->SetText(FormatNumber(shown, "0"));
            control.displayedSpeed = shown;
        }
    } else if (control.displayedSpeed != -1) {
        control.speedValue->SetText(Dash);
        control.displayedSpeed = -1;
    }
    if (control.speedFill) {
        // The divisor is at least 1, so a car with a maxspeed of zero gives an empty bar instead
        // of a division by zero.
        const float target = available ? Clamp01(speed / std::max(1.0f, vehicle->maxspeed)) : 0.0f;
        const float now = control.speedFill->fillAmount;
        // Differences within a millionth of the larger fill are ignored, about 0.0000005 at half
        // full; the tiny floor takes over near zero.
        const float tolerance = std::max(1e-6f * std::max(std::abs(now), std::abs(target)),
                                         8.0f * std::numeric_limits<float>::denorm_min());
        if (std::abs(now - target) > tolerance) control.speedFill->fillAmount = target;
    }
}

void VehiclePerformancePanel::RefreshTexts() {
    const std::string torqueUnit = QrxUiLocalization::Text("units.torque");
    const std::string powerUnit = QrxUiLocalization::Text("units.power");
    const double peakTorque = Even(graph ? graph->PeakTorque() : 0.0f);
    const double peakPower = Even(graph ? graph->PeakPower() : 0.0f);
    // With a separate power label this one carries the torque alone, and neither the chart scale
    // nor the gear list is written.
    if (powerOutput) {
        Write(output, FormatComposite("{0:0} {1}", peakTorque, torqueUnit));
        Write(powerOutput, FormatComposite("{0:0} {1}", peakPower, powerUnit));
        return;
    }
    Write(output, FormatComposite("{0:0} {1}   /   {2:0} {3}", peakTorque, torqueUnit, peakPower,
                                  powerUnit));
    if (graph) {
        const std::string rpmUnit = QrxUiLocalization::Text("units.rpm");
        Write(chartScale,
              FormatComposite(
                  "0–{0:0} {1}   |   0–{2:0} {3}\n{4:0}                                {5:0} {6}",
                  Even(graph->TorqueScale()), torqueUnit, Even(graph->PowerScale()), powerUnit,
                  Even(vehicle->minEngineRPM),
                  Even(std::max(vehicle->maxEngineRPM, factory->maxEngineRPM)), rpmUnit));
    }
    RefreshGearList();
}

void VehiclePerformancePanel::RefreshGearList() {
    if (!gearSpeeds) return;
    indicatorsText.clear();
    const float top = std::max(1.0f, vehicle->maxspeed);
    for (std::size_t i = 0; i < vehicle->gears.size(); ++i) {
        const float speed =
            std::min(vehicle->maxspeed, static_cast<float>(vehicle->gears[i].maxSpeed));
        // A gear that reaches the car's top speed gets 18 dashes, and one at 80 of 240 gets 6. The
        // lower bound leaves a very slow gear one dash.
        const int bar = std::clamp(RoundToInt(speed / top * 18.0f), 1, 18);
        indicatorsText += FormatComposite("{0}   <color=#F6B94B>{1}</color>   {2:0}\n", i + 1,
                                          SpeedBars()[bar], Even(speed));
    }
    Write(gearSpeeds, indicatorsText);
}

}  // namespace Tarmavion
