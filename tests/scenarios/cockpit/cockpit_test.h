#pragma once

#include "content/cars/car_builder.h"
#include "content/cars/car_equipment.h"
#include "content/cars/roster.h"
#include "content/scenes/driving_kit.h"
#include "scenarios/driving/test_track.h"

namespace support {

/// A fully equipped roster car on the test track, with the cameras and the HUD.
class CockpitTest : public TestTrack {
protected:
    void Board(const std::string& sheet = "cars/saloon.json") {
        using namespace Tarmavion::Content;
        scenery = [](engine::Object& top) { AddDrivingKit(top, {Grid}); };
        Begin(engine::Template("Car", [&](engine::Object& root) {
            model = BuildCar(root, sheet);
            FitEquipment(model);
        }));
    }

    template <class T>
    T& Fitted() const {
        return *car->Owner().GetInChildren<T>();
    }

    Tarmavion::Content::CarModel model;
};

/// Names the test of one roster car after its sheet.
inline std::string SheetName(const testing::TestParamInfo<std::string>& info) {
    return std::filesystem::path(info.param).stem().string();
}

}  // namespace support
