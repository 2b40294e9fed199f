#include "content/cars/paint_fittings.h"

#include <algorithm>
#include <map>

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// The body paints made in this run. Each holds on to the sheet's paint it was made from, so that
/// no other paint can come to stand at its address and be given it.
struct BodyPaints {
    std::map<MaterialPtr, MaterialPtr> bySheetPaint;
};

/// Every car starts from a plain gloss, metallic 0 and smoothness 1, so that a car painted on one
/// device looks the same on another that applies only what its owner saved.
const MaterialPtr& BodyPaintFor(const MaterialPtr& sheetPaint) {
    MaterialPtr& paint = PerRun<BodyPaints>().bySheetPaint[sheetPaint];
    if (!paint) {
        paint = sheetPaint->Copy();
        paint->name = "Car Body Paint";
        paint->SetFloat("_Metallic", 0.0f);
        paint->SetFloat("_Glossiness", 1.0f);
    }
    return paint;
}

}  // namespace

void FitPaint(const CarModel& model) {
    Object& root = model.car->Owner();
    const MaterialPtr& body = BodyPaintFor(model.paint);
    for (Renderer* renderer : root.GetAllInChildren<Renderer>(Inactive::Include)) {
        std::ranges::replace(renderer->materials, model.paint, body);
    }
    auto& paint = root.Add<CarPaintManager>();
    paint.carMaterial = body;
    paint.wheelMaterial = model.rims;
    root.Add<CarWindowTint>().windowMaterials = {model.glass};
}

}  // namespace Tarmavion::Content
