#include <gtest/gtest.h>

#include "content/cars/car_builder.h"
#include "content/cars/paint_fittings.h"
#include "content/cars/vehicle_resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "support/temp_folder.h"

using namespace engine;
using namespace Tarmavion::Content;

namespace {

/// One run of the application, with nothing in it.
struct OneRun {
    support::TempFolder folder;
    ManualClock clock;
    Preferences preferences;
    World world{{clock, preferences, folder.Path()}};
};

// The body paint is made once for each sheet paint. Were it kept past the run, the next run's
// sheet paint could come to stand at the freed address and be handed the old run's copy.
TEST(BodyPaint, WhatARunMadeForItsCarsGoesWithIt) {
    std::vector<std::weak_ptr<const void>> made;
    {
        OneRun run;
        AddVehicleResources();
        const TemplatePtr car = MakeTemplate("Car", [&](Object& root) {
            const CarModel model = BuildCar(root, "cars/saloon.json");
            made = {model.paint, model.glass, model.body->Get<MeshRenderer>()->mesh};
            FitPaint(model);
        });
        std::weak_ptr<const void> bodyPaint;
        for (const Renderer* renderer :
             car->Prototype().GetAllInChildren<Renderer>(Inactive::Include)) {
            for (const MaterialPtr& material : renderer->materials) {
                if (material && material->name == "Car Body Paint") bodyPaint = material;
            }
        }
        ASSERT_FALSE(bodyPaint.expired());
        made.push_back(bodyPaint);
    }
    for (std::size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i].expired()) << i;
}

}  // namespace
