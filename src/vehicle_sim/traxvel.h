#pragma once

#include <functional>

#include "engine/core/math.h"
#include "vehicle_sim/core/settings.h"

namespace engine {
class Object;
class Template;
}  // namespace engine

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

/// The door through which the rest of the game works with vehicles.
namespace Tarmavion::Traxvel {

/// Makes a car from a template whose root has a car controller.
Traxvel_CarControllerV3& ProduceTraxvel(const engine::Template& vehicle, engine::Vec3 position,
                                        engine::Quat rotation, bool registerAsPlayerVehicle,
                                        bool isControllable, bool isEngineRunning);
/// The same, with `fit` run over the sleeping copy first: what reads the car as it wakes, such as
/// its id in the player document, already finds what `fit` added.
Traxvel_CarControllerV3& ProduceTraxvel(const engine::Template& vehicle, engine::Vec3 position,
                                        engine::Quat rotation, bool registerAsPlayerVehicle,
                                        bool isControllable, bool isEngineRunning,
                                        const std::function<void(engine::Object&)>& fit);

void EnrollPlayerVehicle(Traxvel_CarControllerV3& vehicle);
void EnrollPlayerVehicle(Traxvel_CarControllerV3& vehicle, bool isControllable);
void EnrollPlayerVehicle(Traxvel_CarControllerV3& vehicle, bool isControllable, bool engineState);
void ProcessDeRegisterPlayerVehicle();

void AssignControl(Traxvel_CarControllerV3& vehicle, bool isControllable);
void AssignEngine(Traxvel_CarControllerV3& vehicle, bool engineState);

void SetMobileController(Traxvel_Settings::MobileController scheme);
void SetBehavior(int behaviorIndex);
void ChangeCamera();

void ProcessStartStopRecord();
void ProcessStartStopReplay();
void HaltRecordReplay();

/// Teleports the player's vehicle and holds it still for a second.
void ProcessTransport(engine::Vec3 position, engine::Quat rotation);
void ProcessTransport(Traxvel_CarControllerV3& vehicle, engine::Vec3 position,
                      engine::Quat rotation);

void ProcessCleanSkidmarks();
/// Cleans those of one entry of the ground table.
void ProcessCleanSkidmarks(int index);

/// Asks for a full repair.
void Correct(Traxvel_CarControllerV3& vehicle);
/// The same for the player's vehicle, if there is one.
void Correct();

}  // namespace Tarmavion::Traxvel
