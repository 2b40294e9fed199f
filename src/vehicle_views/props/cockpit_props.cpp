/*
 * Makes the controls of a cockpit follow a car: on each frame a component reads the car's signals
 * or gear, or the player's touch or tilt, and sets the rotation or active state of its models.
 * Nothing is written back to the car. OnStart has to come before the first OnFrame, because it
 * looks for the car and prepares the poses that the frames start from.
 */
#include "vehicle_views/props/cockpit_props.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

// Covers a share of the gap that is left, so a part sets off fast and settles slowly: speed 5 and
// a frame of 0.02 s give a tenth of the way.
void Ease(Object& part, Quat target, float speed) {
    part.SetLocalRotation(Nlerp(part.LocalRotation(), target, Time::Delta() * speed));
}

}  // namespace

void HandbrakeLever::OnStart() {
    if (!RequireCar()) return SetEnabled(false);
    if (handbrakeLever) handbrakeLever->SetLocalRotation(Euler(loweredRotation));
}

void HandbrakeLever::OnFrame() {
    if (!car || !handbrakeLever) return;
    if (car->handbrakeSignal > 0.0f) isHandbrakeActive = true;
    if (car->handbrakeSignal == 0.0f) isHandbrakeActive = false;
    Ease(*handbrakeLever, Euler(isHandbrakeActive ? raisedRotation : loweredRotation), moveSpeed);
}

void PedalsController::OnStart() {
    for (Pedal* pedal : {&gasPedal, &brakePedal, &clutchPedal}) {
        if (pedal->model) pedal->initialRotation = pedal->model->LocalRotation();
    }
    if (!RequireCar()) SetEnabled(false);
}

void PedalsController::OnFrame() {
    if (!car) return;
    Press(gasPedal, car->throttleSignal);
    Press(brakePedal, car->brakeSignal);
    if (!isAutomatic) Press(clutchPedal, car->clutchSignal);
}

void PedalsController::Press(const Pedal& pedal, float signal) const {
    if (!pedal.model) return;
    // The travel is added to the rest pose, not to where the pedal stands now: a signal of 0.5
    // makes -10 degrees out of -20.
    const Quat travel = Euler(pedal.pressedRotation * Clamp01(signal));
    Ease(*pedal.model, pedal.initialRotation * travel, moveSpeed);
}

void PaddleShifterAuto::OnStart() {
    // Starts from the gear already engaged, so that the first frame does not take it for a change.
    if (RequireCar()) previousGear = car->currentGear;
    for (Paddle* paddle : {&rightPaddle, &leftPaddle}) {
        if (paddle->model) paddle->initialRotation = paddle->model->LocalRotation();
    }
}

void PaddleShifterAuto::OnFrame() {
    if (!car) return;
    // The exchange stores the new gear and gives the old one: from 2 to 3 the change is 1, and an
    // unchanged gear gives 0 and skips the block.
    if (const int change = car->currentGear - std::exchange(previousGear, car->currentGear)) {
        (change > 0 ? rightPaddle : leftPaddle).timer = holdTime;
    }
    Animate(rightPaddle);
    Animate(leftPaddle);
}

void PaddleShifterAuto::Animate(Paddle& paddle) const {
    if (!paddle.model) return;
    Object& model = *paddle.model;
    if (paddle.timer <= 0.0f) return Ease(model, paddle.initialRotation, returnSpeed);
    const Quat pressed = paddle.initialRotation * Euler(paddle.axis * rotationAngle);
    // With the default values, 200 degrees per second over 0.1 s come to 20 degrees, just the full
    // angle. A wider angle needs a longer hold or a faster press.
    model.SetLocalRotation(
        RotateTowards(model.LocalRotation(), pressed, pressSpeed * Time::Delta()));
    paddle.timer -= Time::Delta();
}

void TransmissionManager::OnStart() {
    RequireCar();
    // No index equals -1, so this hides the models until a frame shows the car's gear.
    Show(-1);
}

void TransmissionManager::OnFrame() {
    if (car) Show(car->currentGear);
}

void TransmissionManager::Show(int gear) const {
    for (int i = 0; i < std::ssize(gearModels); ++i) {
        if (gearModels[i]) gearModels[i]->SetActive(i == gear);
    }
}

void MobileSteeringWheel::OnStart() {
    if (!steeringWheel) steeringWheel = Owner().Find("SteeringWheel");
    FindCar();
}

void MobileSteeringWheel::OnFrame() {
    if (!car || !steeringWheel) return;
    const std::span<const Touch> touches = Input::Touches();
    // A touch at a quarter of the width gives 0.25 * 2 - 1 = -0.5, half of the maximum angle to
    // the negative side.
    const float input = touches.empty()
                            ? Input::Tilt().x
                            : touches.front().position.x / Screen::Width() * 2.0f - 1.0f;
    currentRotation =
        LerpAngle(currentRotation, input * maxSteeringAngle, Time::Delta() * rotationSmoothness);
    steeringWheel->SetLocalRotation(Euler(0.0f, 0.0f, currentRotation));
}

}  // namespace Tarmavion
