/*
 * Builds small cars whose paint, rims and glass can be recoloured and read back by the appearance
 * tests. MakeCar assembles the parts through AddPart and hands the paint and tint managers the
 * same material pointers that the parts carry. It wakes the car only when that wiring is complete,
 * then runs Frames before returning it.
 */
#pragma once

#include "appearance/paint/car_paint_manager.h"
#include "appearance/paint/car_window_tint.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "player_data/car_id.h"
#include "player_data/user_data_test.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

/// Cars of one kind: a body and a door in the shared paint, four wheels in the shared rim paint
/// and a window, each car saved under an id of its own.
class PaintTest : public QRX::UserData::UserDataTest {
protected:
    using Service = QRX::UserData::UserDataService;

    // Plain pointers into the car's objects: copying a Car copies the handles, not the car.
    struct Car {
        engine::Object* root;
        CarPaintManager* paint;
        CarWindowTint* tint;
        engine::MeshRenderer* body;
        engine::MeshRenderer* window;
        std::array<engine::MeshRenderer*, 4> wheels;
    };

    engine::MaterialPtr sharedPaint = Material(engine::Colors::White);
    engine::MaterialPtr sharedRims = Material(engine::Color::Hex(0xB0B4BA));
    engine::MaterialPtr sharedGlass = Material(engine::Color::Hex(0x101820, 0.66f));

    static engine::MaterialPtr Material(engine::Color color) {
        engine::MaterialPtr material = engine::Material::Lit(color, 1.0f, 0.0f);
        // The three shared materials all get this name, so the name cannot tell body, rims and
        // glass apart.
        material->name = "Paint";
        return material;
    }

    engine::MeshRenderer& AddPart(engine::Object& parent, const char* name,
                                  const engine::MaterialPtr& material) {
        // Built on the first call and shared by every part after that.
        static const engine::MeshPtr box =
            engine::MeshBuilder().Box({}, engine::Vec3(1.0f)).Build();
        return engine::AddMesh(parent.AddChild(name), box, {material});
    }

    /// Made asleep and woken whole, as a template's copy is.
    Car MakeCar(const std::string& id) {
        engine::Object& root = engine::Object::Create("Car");
        // Components added below must not wake before their materials and wheels are assigned.
        root.SetActive(false);
        root.Add<CarID>().carID = id;
        // Only its wiring is read, so it stays asleep.
        engine::Object& asleep = root.AddChild("Controller");
        asleep.SetActive(false);
        auto& controller = asleep.Add<Traxvel_CarControllerV3>();
        Car car{.root = &root};
        car.body = &AddPart(root, "Body", sharedPaint);
        AddPart(car.body->Owner(), "Door", sharedPaint);
        car.window = &AddPart(root, "Window", sharedGlass);
        // These point at the controller's own fields, so the loop can fill them. The order, front
        // left, front right, rear left, rear right, is also the order of Car::wheels.
        std::array<engine::Ref<engine::Object>*, 4> tyres{
            &controller.FrontLeftTyreTransform, &controller.FrontRightTyreTransform,
            &controller.RearLeftTyreTransform, &controller.RearRightTyreTransform};
        for (int i = 0; i < 4; ++i) {
            engine::Object& tyre = root.AddChild("Wheel " + std::to_string(i));
            *tyres[i] = tyre;
            car.wheels[i] = &AddPart(tyre, "Rim", sharedRims);
        }
        car.paint = &root.Add<CarPaintManager>();
        car.paint->carMaterial = sharedPaint;
        car.paint->wheelMaterial = sharedRims;
        car.tint = &root.Add<CarWindowTint>();
        car.tint->windowMaterials = {sharedGlass};
        root.SetActive(true);
        Frames();
        return car;
    }

    static engine::Color ColorOf(const engine::Renderer& renderer) {
        // Reads the first material itself, so a colour set only as a slot override would not show
        // here.
        return renderer.materials.front()->GetColor("_Color");
    }
};

}  // namespace Tarmavion
