/*
 * Gives the rest of the game plain functions for making cars and for working the vehicle systems.
 * `ProduceTraxvel` does real work: it builds a copy, lets the caller fit it, places and wakes it,
 * then applies the control, player and engine choices in that order. The others pass the call on
 * to the car, the scene manager, the settings or the skidmarks manager, and no state is kept here.
 */
#include "vehicle_sim/traxvel.h"

#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/wheel/skidmarks_manager.h"

using namespace engine;

namespace Tarmavion::Traxvel {
namespace {

using Car = Traxvel_CarControllerV3;

Traxvel_SceneManager& Manager() {
    return Traxvel_SceneManager::Instance();
}

}  // namespace

Car& ProduceTraxvel(const Template& vehicle, Vec3 position, Quat rotation,
                    bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning) {
    // The empty function means there is nothing to fit, and the longer overload skips that step.
    return ProduceTraxvel(vehicle, position, rotation, registerAsPlayerVehicle, isControllable,
                          isEngineRunning, {});
}

Car& ProduceTraxvel(const Template& vehicle, Vec3 position, Quat rotation,
                    bool registerAsPlayerVehicle, bool isControllable, bool isEngineRunning,
                    const std::function<void(Object&)>& fit) {
    // The copy belongs to this pointer until the scene adopts it, so if `fit` throws, it is
    // destroyed and the scene is unchanged.
    std::unique_ptr<Object> copy = vehicle.Build();
    if (fit) fit(*copy);
    Object& holder = Scenes::Active().Top();
    // The caller's pose is in world space, but the copy takes one relative to its parent. Under an
    // unturned, unscaled holder at x = 10, a car wanted at x = 15 gets a local x of 5.
    copy->SetLocalPose(
        {holder.InverseTransformPoint(position), Inverse(holder.Rotation()) * rotation});
    Object& object = holder.Adopt(std::move(copy));
    // Waking comes after the pose and the parent are set, so whatever reads them on waking finds
    // the final ones.
    object.SetActive(true);
    Car& car = *Ref(object.Get<Car>());
    car.AssignCanControl(isControllable);
    if (registerAsPlayerVehicle) Manager().EnrollPlayer(car);
    isEngineRunning ? car.ProcessStartEngine(true) : car.TerminateEngine();
    return car;
}

void EnrollPlayerVehicle(Car& vehicle) {
    // Passes no choice of control or engine; the overloads below do.
    Manager().EnrollPlayer(vehicle);
}

void EnrollPlayerVehicle(Car& vehicle, bool isControllable) {
    Manager().EnrollPlayer(vehicle, isControllable);
}

void EnrollPlayerVehicle(Car& vehicle, bool isControllable, bool engineState) {
    Manager().EnrollPlayer(vehicle, isControllable, engineState);
}

void ProcessDeRegisterPlayerVehicle() {
    Manager().ProcessDeRegisterPlayer();
}

void AssignControl(Car& vehicle, bool isControllable) {
    vehicle.AssignCanControl(isControllable);
}

void AssignEngine(Car& vehicle, bool engineState) {
    vehicle.AssignEngine(engineState);
}

void SetMobileController(Traxvel_Settings::MobileController scheme) {
    // The on-screen steering wheel compares this with its own scheme every late frame, so it
    // starts or stops turning without being told.
    Traxvel_Settings::Instance().txMobileController = scheme;
    LogInfo("Mobile Controller has been changed to {}", NameOf(scheme));
}

void SetBehavior(int behaviorIndex) {
    Manager().SetBehavior(behaviorIndex);
    LogInfo("Behavior has been changed to {}", behaviorIndex);
}

void ChangeCamera() {
    Manager().ChangeCamera();
}

void ProcessStartStopRecord() {
    Manager().Record();
}

void ProcessStartStopReplay() {
    Manager().Play();
}

void HaltRecordReplay() {
    Manager().Stop();
}

void ProcessTransport(Vec3 position, Quat rotation) {
    Manager().ProcessTransport(position, rotation);
}

void ProcessTransport(Car& vehicle, Vec3 position, Quat rotation) {
    Manager().ProcessTransport(vehicle, position, rotation);
}

void ProcessCleanSkidmarks() {
    Traxvel_SkidmarksManager::Instance().ProcessCleanSkidmarks();
}

void ProcessCleanSkidmarks(int index) {
    Traxvel_SkidmarksManager::Instance().ProcessCleanSkidmarks(index);
}

void Correct(Car& vehicle) {
    vehicle.Correct();
}

void Correct() {
    // Does nothing while no player vehicle is enrolled.
    if (Car* vehicle = Manager().activePlayerVehicle.Get()) vehicle->Correct();
}

}  // namespace Tarmavion::Traxvel
