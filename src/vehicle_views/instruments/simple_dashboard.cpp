/*
 * Shows the player's car on screen widgets. Both components pick their car through FollowPlayer
 * each frame and then push its values into labels, a needle and an image. Door buttons go the
 * other way, through CarRoot, and their look is read back from its masks every frame, so doors
 * moved by other means show up too. Number and colour caches keep unchanged values from being
 * written again.
 */
#include "vehicle_views/instruments/simple_dashboard.h"

#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;
using Car = Traxvel_CarControllerV3;

namespace {

/// The player's car always wins. Any other will do meanwhile, but is looked for only now and then.
void FollowPlayer(Ref<Car>& car, double& nextSearchTime, double interval) {
    if (Car* active = TarmavionVehicleRuntime::ActiveVehicle()) car = active;
    // A car already held is kept until it goes or the player's car replaces it.
    if (car || Time::Unscaled() < nextSearchTime) return;
    // Set before the search, so a fruitless one also waits out the interval.
    nextSearchTime = Time::Unscaled() + interval;
    if (const std::vector<Car*> all = Scenes::FindAll<Car>(); !all.empty()) car = all.front();
}

// Squared, which saves the root; the caller's limit of 1e-10 thus means a distance of 1e-5.
float SquaredDistance(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

bool IsNamedForSpeed(const ui::Label* label) {
    const std::string name = ToLower(label->Owner().Name());
    return name == "speed" || name == "speedtext" || name == "speed text" || name == "speed value";
}

}  // namespace

CarRoot* SimpleDashboard::Doors() const {
    return CarRoot::For(car.Get());
}

void SimpleDashboard::ToggleDoor(CarDoorType doorType) {
    if (CarRoot* doors = Doors()) doors->Toggle(doorType, false);
}

void SimpleDashboard::SetDoorOpen(CarDoorType doorType, bool open) {
    if (CarRoot* doors = Doors()) doors->SetOpen(doorType, open, false);
}

void SimpleDashboard::OpenAllDoors() {
    if (CarRoot* doors = Doors()) doors->SetAllOpen(true, false);
}

void SimpleDashboard::CloseAllDoors() {
    if (CarRoot* doors = Doors()) doors->CloseAll(false);
}

void SimpleDashboard::OnEnable() {
    // The handlers capture this and are dropped in OnDisable, so enabling again does not double
    // them.
    subscriptions += Car::OnTraxvelPlayerSpawned.Subscribe([this](Car& spawned) {
        car = spawned;
        speedText.shown.reset();
    });
    for (const DoorButton& entry : doorButtons) {
        if (!entry.button) continue;
        // The type is captured by value, so the handler does not depend on the entry staying where
        // it is.
        subscriptions +=
            entry.button->clicked.Subscribe([this, type = entry.doorType] { ToggleDoor(type); });
    }
    if (closeAllDoorsButton) {
        subscriptions += closeAllDoorsButton->clicked.Subscribe([this] { CloseAllDoors(); });
    }
}

void SimpleDashboard::OnFrame() {
    const Car* before = car.Get();
    FollowPlayer(car, nextSearchTime, 0.5);
    if (car.Get() != before) speedText.shown.reset();  // a new car's speed is written at once
    if (car) ShowGauges();
    ShowDoors();
}

void SimpleDashboard::ShowGauges() {
    if (tachNeedle) {
        // With the default ranges, 4500 of 9000 rpm gives 0.5 and the needle stands at 0 degrees.
        const float revs = InverseLerp(0.0f, maxRPM, car->engineRPM);
        tachNeedle->SetLocalRotation(Euler(0.0f, 0.0f, Lerp(minTachAngle, maxTachAngle, revs)));
    }
    speedText.Show(RoundToInt(car->speed));
    if (speedometerImage) {
        // Moves the sine from -1..1 to 0..1; at 6 radians per second one flash takes about 1.05 s.
        const float flash = (std::sin(Time::Now() * flashFrequency) + 1.0) / 2.0;
        const Color color =
            car->engineRPM >= redlineRPM ? Lerp(normalColor, redlineColor, flash) : normalColor;
        if (!lastSpeedometerColor || SquaredDistance(*lastSpeedometerColor, color) >= 1e-10f) {
            speedometerImage->color = color;
            lastSpeedometerColor = color;
        }
    }
}

void SimpleDashboard::ShowDoors() {
    const CarRoot* doors = Doors();
    // Without a CarRoot both masks are 0, so the door buttons are disabled, or hidden as well, and
    // the close-all button is disabled.
    const int present = doors ? doors->AvailableMask() : 0, open = doors ? doors->OpenMask() : 0;
    for (DoorButton& entry : doorButtons) {
        if (!entry.button) continue;
        const int bit = DoorBit(entry.doorType);
        if (hideUnavailableDoorButtons) entry.button->Owner().SetActive(present & bit);
        entry.button->interactable = present & bit;
        const bool isOpen = open & bit;
        // LastOpenState starts as closed, so without HasAppliedColor a door that is closed at
        // first would never get its closedColor.
        if (entry.icon && (!entry.HasAppliedColor || entry.LastOpenState != isOpen)) {
            entry.icon->color = isOpen ? entry.openColor : entry.closedColor;
            entry.HasAppliedColor = true;
            entry.LastOpenState = isOpen;
        }
    }
    if (closeAllDoorsButton) closeAllDoorsButton->interactable = open != 0;
}

void Speedometer::OnStart() {
    if (speedText.label) return;
    const auto labels = Owner().GetAllInChildren<ui::Label>(Inactive::Include);
    // A lone label is taken whatever its name; among several, the name decides.
    const auto found =
        labels.size() == 1 ? labels.begin() : std::ranges::find_if(labels, IsNamedForSpeed);
    if (found != labels.end()) speedText.label = *found;
}

void Speedometer::OnFrame() {
    // OnStart found no label either, so the component switches itself off rather than look for
    // cars in vain.
    if (!speedText.label) return SetEnabled(false);
    FollowPlayer(carController, nextVehicleSearchTime, VehicleSearchInterval);
    // The cache starts at 0, so the label keeps its designed text until the number first differs
    // from 0. The absolute value drops the minus sign of a negative speed.
    if (carController) speedText.Show(std::abs(ToInt(carController->speed)));
}

}  // namespace Tarmavion
