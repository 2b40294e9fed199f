/*
 * Turns clicks, or moves of a scroll bar, into actions on the active car, the time scale, the
 * graphics quality or the recorder. A click passes through `OnClicked`, which handles the jobs
 * that need no car and hands the rest to `Press`. The image's tint is then read back from the car,
 * as it also is when the component is enabled or the active vehicle changes.
 */
#include "vehicle_views/hud/dashboard_button.h"

#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/graphics/graphic.h"
#include "shell/preferences/graphics_quality.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/traxvel.h"
#include "vehicle_views/hud/light_buttons.h"

using namespace engine;

namespace Tarmavion {

using enum Traxvel_UIDashboardButton::ButtonType;
using QRX::Multiplayer::VehicleHeadlightButton;

namespace {

constexpr float SlowMotionScale = 0.2f;
constexpr Color Dimmed{0.25f, 0.25f, 0.25f};

}  // namespace

void Traxvel_UIDashboardButton::OnCreate() {
    if (!image) image = Owner().Get<ui::Graphic>();
    if (auto* button = Owner().Get<ui::Button>())
        subscriptions += button->clicked.Subscribe([this] { OnClicked(); });
    subscriptions +=
        TarmavionVehicleRuntime::VehicleChanged.Subscribe([this] { TickImageOfButton(); });
    if (_buttonType == Gear) gearSlider = Owner().GetInChildren<ui::ScrollBar>();
    if (gearSlider) subscriptions += gearSlider->changed.Subscribe([this](float) { ChangeGear(); });
}

void Traxvel_UIDashboardButton::OnClicked() {
    switch (_buttonType) {
        case Low: GraphicsQualityPolicy::Apply(GraphicsQualityPolicy::LowLevel); break;
        case Med: GraphicsQualityPolicy::Apply(GraphicsQualityPolicy::MediumLevel); break;
        case High: GraphicsQualityPolicy::Apply(GraphicsQualityPolicy::HighLevel); break;
        case SlowMo:
            // Any scale but the slow one leads to slow motion, so a click at a scale of 0 gives
            // 0.2, and the next click gives 1 rather than the earlier scale.
            Time::SetScale(Time::Scale() == SlowMotionScale ? 1.0f : SlowMotionScale);
            break;
        case Record: Traxvel::ProcessStartStopRecord(); break;
        case Replay: Traxvel::ProcessStartStopReplay(); break;
        case Neutral: Traxvel::HaltRecordReplay(); break;
        case ChangeCamera: Traxvel::ChangeCamera(); break;
        default:
            if (Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle())
                Press(*car);
    }
    TickImageOfButton();
}

void Traxvel_UIDashboardButton::Press(Traxvel_CarControllerV3& car) const {
    switch (_buttonType) {
        case Start: return car.TerminateOrStartEngine();
        case GearUp: return car.GearShiftUp();
        case GearDown: return car.GearShiftDown();
        case Headlights: return VehicleHeadlightButton::Advance(car);
        case LeftIndicator: return car.ToggleIndicators(CarState::IndicatorsOn::Left);
        case RightIndicator: return car.ToggleIndicators(CarState::IndicatorsOn::Right);
        case HazardLights: return car.ToggleIndicators(CarState::IndicatorsOn::All);
        default:
            if (bool* on = SwitchOf(car)) *on = !*on;
    }
}

// The pointer leads into the car itself, so `Press` can flip the field and `TickImageOfButton` can
// read it through one mapping. Both use it at once and do not keep it.
bool* Traxvel_UIDashboardButton::SwitchOf(Traxvel_CarControllerV3& car) const {
    switch (_buttonType) {
        case ABS: return &car.ABS;
        case ESP: return &car.ESP;
        case TCS: return &car.TCS;
        case SH: return &car.steeringHelper;
        default: return nullptr;
    }
}

void Traxvel_UIDashboardButton::TickImageOfButton() {
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    if (!image || !car) return;
    // Head lamps have two fields and no single switch, so their state is combined in a local that
    // `on` may point to until the method ends.
    const bool lampsOn = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn;
    if (const bool* on = _buttonType == Headlights ? &lampsOn : SwitchOf(*car))
        image->color = *on ? Colors::White : Dimmed;
}

void Traxvel_UIDashboardButton::ChangeGear() {
    Traxvel_CarControllerV3* car = TarmavionVehicleRuntime::ActiveVehicle();
    if (!car || !gearSlider) return;
    // Rounding up makes 0 drive, values above 0 up to 0.5 neutral, and the rest reverse: 0.3 gives
    // 1 and 0.7 gives 2.
    const int position = CeilToInt(2.0f * gearSlider->Value());
    // A drag raises many changes within one position; only a new position reaches the car.
    if (std::exchange(gearDirection, position) == position) return;
    car->txSemiAutomaticGear = true;
    car->NGear = position == 1;
    // Neutral is just the `NGear` flag, so no gear change is asked for; reverse passes -1 and
    // drive passes 0.
    if (!car->NGear) car->ChangeGear(position == 2 ? -1 : 0);
}

}  // namespace Tarmavion
