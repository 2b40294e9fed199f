/*
 * Photographs a car for the user interface and keeps the picture in step with the player's paint.
 * PhotographCar copies the car's visuals without the driver, paints the copy if asked, renders it
 * once in a temporary studio and reads the pixels back. CarPortrait takes its first picture on
 * start, remembers the paint it used, and takes another when it is enabled and the saved paint
 * differs.
 */
#include "content/cars/car_portrait.h"

#include <algorithm>

#include "appearance/paint/car_paint_manager.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "player_data/user_data_service.h"
#include "shell/garage/car_outline.h"

namespace Tarmavion::Content {

using namespace engine;
using QRX::UserData::UserDataService;
using QRX::UserData::UserDataVehicleCosmetics;

std::unique_ptr<Object> CopyEmptyCar(const Object& car) {
    std::unique_ptr<Object> copy = car.CopyVisuals();
    if (Object* driver = copy->FindDescendant("Driver")) driver->SetActive(false);
    return copy;
}

namespace {

/// Puts the saved paint on a still copy of a car, where the kind's own paint is.
void Repaint(Object& copy, const Object& kind, const UserDataVehicleCosmetics& paint) {
    const CarPaintManager* manager = kind.Get<CarPaintManager>();
    if (!manager || !manager->carMaterial) return;
    const MaterialPtr body = CarPaintManager::SavedBodyPaint(*manager->carMaterial, paint);
    MaterialPtr rims;
    if (paint.hasWheelColor && manager->wheelMaterial) {
        // The colour goes on a copy, so the kind keeps its own wheel material unchanged.
        rims = manager->wheelMaterial->Copy();
        CarPaintManager::WriteColor(rims.get(), paint.wheelColor.ToEngineColor());
    }
    for (Renderer* renderer : copy.GetAllInChildren<Renderer>(Inactive::Include)) {
        std::ranges::replace(renderer->materials, manager->carMaterial, body);
        if (rims) std::ranges::replace(renderer->materials, manager->wheelMaterial, rims);
    }
}

// A portrait is retaken only if one of these fields differs, so whatever else Repaint comes to use
// must be compared here too.
bool SamePaint(const UserDataVehicleCosmetics& a, const UserDataVehicleCosmetics& b) {
    return a.paintMode == b.paintMode && a.paintMetallic == b.paintMetallic &&
           a.paintSmoothness == b.paintSmoothness && a.hasPaintColor == b.hasPaintColor &&
           a.paintColor == b.paintColor && a.hasWheelColor == b.hasWheelColor &&
           a.wheelColor == b.wheelColor;
}

}  // namespace

TexturePtr PhotographCar(const Template& car, Object& near, Color background,
                         const UserDataVehicleCosmetics* paint) {
    // Far under the scene, where nothing else is in view.
    Object& studio = near.AddChild("Studio");
    // The studio is cut loose before its scale and pose are set, so that a scaled `near` does not
    // change the size of the car.
    studio.SetParent(nullptr);
    studio.SetLocalScale(Vec3(1.0f));
    studio.SetWorldPose({Axis::Down * 200.0f, Quat()});
    Object& model = studio.Adopt(CopyEmptyCar(car.Prototype()));
    if (paint) Repaint(model, car.Prototype(), *paint);
    const Bounds bounds = MeasureCar(model).value_or(Bounds());

    const Quat view = Euler(9.0f, 232.0f, 0.0f);
    // The longer of two distances leaves room for both length and height: a car 4.5 long and 1.4
    // high gives max(9, 7.28) = 9, and one 4.5 by 2 gives 10.4.
    const float distance = std::max(bounds.Size().z * 2.0f, bounds.Size().y * 5.2f);
    auto& camera =
        studio.AddChild("Camera", bounds.center + view * Axis::Back * distance, view).Add<Camera>();
    camera.fieldOfView = 15.0f;
    camera.farClip = 40.0f;
    camera.clearMode = ClearMode::SolidColor;
    camera.background = background;
    camera.allowShadows = false;
    camera.target = std::make_shared<RenderTexture>(CarPortrait::Width, CarPortrait::Height,
                                                    /*samples=*/4);
    camera.Render();
    // The pixels must be read before the studio goes, since the camera that holds the target goes
    // with it.
    TexturePtr picture = camera.target->ReadBack();
    studio.SetActive(false);
    studio.Destroy();
    return picture;
}

void CarPortrait::OnStart() {
    Take();
}

void CarPortrait::OnEnable() {
    // OnStart takes the first picture; until then there is nothing to compare.
    if (!taken) return;
    const UserDataVehicleCosmetics* paint = SavedPaint();
    // Two absent paints count as the same, and a paint on one side only counts as a change.
    const bool same = paint && pictured ? SamePaint(*paint, *pictured) : !paint && !pictured;
    if (!same) Take();
}

const UserDataVehicleCosmetics* CarPortrait::SavedPaint() const {
    if (rosterIndex < 0) return nullptr;
    const auto& vehicles = UserDataService::Current().publicProfile.vehicles;
    const auto found = vehicles.find(UserDataService::MakeVehicleId(rosterIndex));
    return found == vehicles.end() ? nullptr : &found->second.cosmetics;
}

void CarPortrait::Take() {
    if (!car) return;
    const UserDataVehicleCosmetics* paint = SavedPaint();
    // A copy is kept, since SavedPaint points into user data that can change before the next
    // comparison.
    pictured = paint ? std::optional(*paint) : std::nullopt;
    taken = true;
    Owner().Get<ui::Image>()->SetTexture(PhotographCar(*car, Owner(), background, paint));
}

}  // namespace Tarmavion::Content
