#pragma once

#include "procedural/cars/body/bodywork.h"
#include "procedural/cars/car_model.h"

namespace Tarmavion::Content {

/// The inside of one kind of car: seats, dashboard, controls, and the engine in its bay.
class CabinModel {
public:
    CabinModel(const CarSheet& sheet, const Bodywork& bodywork);

    CarModel::Cabin AddTo(engine::Object& car) const;

private:
    /// A place given from the driver's hips, for a driver of full size.
    engine::Vec3 At(engine::Vec3 offset) const { return hips + offset * scale; }
    engine::Pose DialPanel() const;
    engine::Pose ScreenPlace() const;

    void AddSeats(engine::MeshBuilder& mesh, const CarSheet& sheet) const;
    void AddDashboard(engine::MeshBuilder& mesh, const CarSheet& sheet) const;
    void AddConsole(engine::MeshBuilder& mesh, const CabinLayout& layout) const;
    void AddControls(CarModel::Cabin& cabin) const;
    void AddInstruments(CarModel::Cabin& cabin) const;

    engine::Vec3 hips;
    float scale;
    float halfWidth;
    engine::Pose mirrorPlace;
    engine::Vec4 fullScales;  ///< of the tachometer, speedometer, fuel and heat gauges
    engine::MeshPtr furniture, steeringWheel, strip;
    engine::MaterialPtr dialFaces;
};

}  // namespace Tarmavion::Content
