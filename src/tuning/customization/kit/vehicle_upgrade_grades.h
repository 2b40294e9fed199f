#pragma once

#include "engine/scene/object.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class Traxvel_CustomizationApplier;

/// One upgrade grade, 0 to 5, that moves a car value from its own towards a maximum.
class Traxvel_VehicleUpgrade_Grade : public engine::Component {
public:
    static constexpr int TopGrade = 5;

    float maximum = 0.0f;
    float defaultValue = 0.0f;  ///< the car's own, taken when the upgrade manager woke

    int Grade() const { return grade; }
    /// Takes any value of 5 or less.
    void SetGrade(int value) {
        if (value <= TopGrade) grade = value;
    }
    /// Puts the grade's value on the car.
    void Initialize();
    /// The same, and keeps the grade in the car's picks.
    void TickStats();
    float ValueAt(int level) const;

    Traxvel_CarControllerV3* Car() const;
    Traxvel_CustomizationApplier* Applier() const;

protected:
    virtual float& CarValue(Traxvel_CarControllerV3& car) const = 0;
    virtual int& LoadoutLevel(Traxvel_CustomizationApplier& applier) const = 0;

private:
    void OnFrame() override;

    int grade = 0;
    mutable engine::Ref<Traxvel_CarControllerV3> car;
    mutable engine::Ref<Traxvel_CustomizationApplier> applier;
};

/// The engine's peak torque.
class Traxvel_VehicleUpgrade_Engine final : public Traxvel_VehicleUpgrade_Grade {
public:
    Traxvel_VehicleUpgrade_Engine() { maximum = 750.0f; }

    // The maximum and the car's own value, under this grade's names
    float& maxEngine = maximum;
    float& defEngine = defaultValue;
    int EngineLevel() const { return Grade(); }

private:
    float& CarValue(Traxvel_CarControllerV3& car) const override;
    int& LoadoutLevel(Traxvel_CustomizationApplier& applier) const override;
};

/// The brake torque of each wheel.
class Traxvel_VehicleUpgrade_Brake final : public Traxvel_VehicleUpgrade_Grade {
public:
    Traxvel_VehicleUpgrade_Brake() { maximum = 4000.0f; }

    // The maximum and the car's own value, under this grade's names
    float& maxBrake = maximum;
    float& defBrake = defaultValue;
    int BrakeLevel() const { return Grade(); }

private:
    float& CarValue(Traxvel_CarControllerV3& car) const override;
    int& LoadoutLevel(Traxvel_CustomizationApplier& applier) const override;
};

/// The traction aid's strength.
class Traxvel_VehicleUpgrade_Handling final : public Traxvel_VehicleUpgrade_Grade {
public:
    Traxvel_VehicleUpgrade_Handling() { maximum = 0.4f; }

    // The maximum and the car's own value, under this grade's names
    float& maxHandling = maximum;
    float& defHandling = defaultValue;
    int HandlingLevel() const { return Grade(); }

private:
    float& CarValue(Traxvel_CarControllerV3& car) const override;
    int& LoadoutLevel(Traxvel_CustomizationApplier& applier) const override;
};

/// The three grades of a kit, raised one step at a time.
class Traxvel_VehicleUpgrade_UpgradeManager final : public engine::Component {
public:
    engine::Ref<Traxvel_VehicleUpgrade_Engine> engine;
    engine::Ref<Traxvel_VehicleUpgrade_Brake> brake;
    engine::Ref<Traxvel_VehicleUpgrade_Handling> handling;
    int engineLevel = 0, brakeLevel = 0, handlingLevel = 0;  ///< mirrors of the grades

    /// Puts the saved grades on the car, once the three parts are found.
    void Initialize();
    void ProcessUpgradeEngine();
    void ProcessUpgradeBrake();
    void ProcessUpgradeHandling();

private:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace Tarmavion
