#pragma once

#include "engine/core/color.h"
#include "engine/scene/template.h"
#include "procedural/cars/running_gear.h"

namespace Tarmavion::Content {

inline constexpr engine::Color PlainCarRed = engine::Color::Hex(0xD8452E);

/// A simple saloon with its origin on the ground: 4.3 m long, 1.8 m wide, wheelbase 2.7 m, wheel
/// radius 0.33 m. With the default gear it is the yardstick of how cars should drive.
Traxvel_CarControllerV3& BuildPlainCar(engine::Object& root, engine::Color paint = PlainCarRed,
                                       const RunningGear& gear = {});

engine::TemplatePtr PlainCar(const RunningGear& gear = {});

/// A tyre on a five-spoke rim, as a child of `car`.
engine::Object& AddPlainWheel(engine::Object& car, std::string name, engine::Vec3 hub,
                              float radius = 0.33f);

}  // namespace Tarmavion::Content
