#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/object.h"

namespace engine {
class MeshRenderer;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_CustomizationApplier;

/// The base of a kit part: it finds the kit's applier above it.
class Traxvel_KitPart : public engine::Component {
public:
    Traxvel_CustomizationApplier* Applier() const;

private:
    mutable engine::Ref<Traxvel_CustomizationApplier> applier;
};

/// One painted surface of the body: a material slot of a renderer.
class Traxvel_VehicleUpgrade_Paint final : public Traxvel_KitPart {
public:
    engine::Ref<engine::MeshRenderer> bodyRenderer;
    int index = 0;

    /// Paints the slot and keeps the colour in the car's picks.
    void TickPaint(engine::Color color);

private:
    engine::MaterialPtr own;  ///< this car's copy of the slot's material
};

class Traxvel_VehicleUpgrade_PaintManager final : public Traxvel_KitPart {
public:
    std::vector<engine::Ref<Traxvel_VehicleUpgrade_Paint>> paints;

    /// The saved paint, unless the car has none.
    void Initialize();
    void Paint(engine::Color color);
};

/// One spoiler the car can wear; `index` -1 means it is never painted.
class Traxvel_VehicleUpgrade_Spoiler final : public Traxvel_KitPart {
public:
    engine::Ref<engine::MeshRenderer> bodyRenderer;
    int index = -1;
    engine::Color color{0.5f, 0.5f, 0.5f, 1.0f};

    void TickPaint(engine::Color paint);

private:
    void OnEnable() override;
    void PaintSlot(engine::Color paint);

    engine::MaterialPtr own;
};

class Traxvel_VehicleUpgrade_SpoilerManager final : public Traxvel_KitPart {
public:
    std::vector<engine::Ref<Traxvel_VehicleUpgrade_Spoiler>> spoilers;
    int selectedIndex = -1;
    bool paintSpoilers = true;

    void Initialize();
    /// Shows that spoiler alone, or none for -1, and keeps the pick. A place outside the list
    /// changes nothing.
    void Upgrade(int index);
    void Paint(engine::Color color);

private:
    void OnCreate() override;
    void ShowOnly(int index);
};

/// Marks one siren the car can wear.
class Traxvel_VehicleUpgrade_Siren final : public engine::Component {};

class Traxvel_VehicleUpgrade_SirenManager final : public Traxvel_KitPart {
public:
    std::vector<engine::Ref<Traxvel_VehicleUpgrade_Siren>> sirens;
    int selectedIndex = -1;

    void Initialize();
    /// Shows that siren alone, or none for -1, and keeps the pick; as the spoilers do.
    void Upgrade(int index);

private:
    void OnCreate() override;
    void ShowOnly(int index);
};

/// Puts the picked wheels of the catalogue on the car.
class Traxvel_VehicleUpgrade_WheelManager final : public Traxvel_KitPart {
public:
    void Initialize();
    /// Keeps the pick and swaps the wheels in. A place outside the catalogue changes nothing.
    void TickWheel(int index);
};

/// Whether a colour is the no-paint colour, as colours are compared.
bool IsNoPaint(engine::Color color);

}  // namespace Tarmavion
