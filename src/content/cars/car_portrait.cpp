#include "content/cars/car_portrait.h"

#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "shell/garage/car_outline.h"

namespace Tarmavion::Content {

using namespace engine;

std::unique_ptr<Object> CopyEmptyCar(const Object& car) {
    std::unique_ptr<Object> copy = car.CopyVisuals();
    if (Object* driver = copy->FindDescendant("Driver")) driver->SetActive(false);
    return copy;
}

TexturePtr PhotographCar(const Template& car, Object& near, Color background) {
    // Far under the scene, where nothing else is in view.
    Object& studio = near.AddChild("Studio");
    studio.SetParent(nullptr);
    studio.SetLocalScale(Vec3(1.0f));
    studio.SetWorldPose({Axis::Down * 200.0f, Quat()});
    const Object& model = studio.Adopt(CopyEmptyCar(car.Prototype()));
    const Bounds bounds = MeasureCar(model).value_or(Bounds());

    const Quat view = Euler(9.0f, 232.0f, 0.0f);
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
    TexturePtr picture = camera.target->ReadBack();
    studio.SetActive(false);
    studio.Destroy();
    return picture;
}

void CarPortrait::OnStart() {
    Owner().Get<ui::Image>()->SetTexture(PhotographCar(*car, Owner(), background));
}

}  // namespace Tarmavion::Content
