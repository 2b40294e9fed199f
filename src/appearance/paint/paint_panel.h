#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_fwd.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace engine::ui

namespace Tarmavion {

class CarPaintManager;
class CarWindowTint;
struct TarmavionVehicleRosterAsset;
class Traxvel_CarControllerV3;
class VehicleColorPicker;

/// Binds the paint screen's picker and its finish and tint sliders to the player's car, follows
/// a change of car, and hands every change to the car, which saves it.
class SourceColorPanelBridge final : public engine::Component {
public:
    enum class PaintTarget { Body, Wheels };

    engine::Ref<VehicleColorPicker> colorPicker;
    engine::Ref<engine::ui::Slider> metallicSlider, smoothnessSlider;
    engine::Ref<engine::ui::Slider> tonerSlider;  ///< the window tint
    PaintTarget paintTarget = PaintTarget::Body;
    engine::Ref<CarPaintManager> paintManager;
    engine::Ref<CarWindowTint> windowTint;
    engine::Ref<Traxvel_CarControllerV3> boundVehicle;

    /// Raised whenever the finish sliders come to show the car's finish anew.
    engine::Signal<> finishShown;

    PaintTarget CurrentPaintTarget() const { return paintTarget; }
    void SetPaintTarget(PaintTarget target);
    void RefreshFromActiveVehicle();
    void RefreshPickerColor();

    /// The player's car while it is shown and driven by the player, else any such car, else null.
    static Traxvel_CarControllerV3* FindActiveVehicle();
    static CarPaintManager* FindPaintManager(const Traxvel_CarControllerV3* vehicle);
    static CarWindowTint* FindWindowTint(const Traxvel_CarControllerV3* vehicle);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Routine InitializeColorPicker();
    engine::Routine MonitorActiveVehicle();
    void EnsurePaintManager();
    void EnsureWindowTint();
    engine::Color SelectedColor() const;
    void OnPickerColor(engine::Color color);
    void OnFinishChanged();
    void OnTintChanged(float value);

    bool synchronizing = false;
    engine::RoutineHandle initializeColorPickerRoutine, activeVehicleMonitorRoutine;
    engine::Subscriptions subscriptions;
    engine::Subscription pickerChanged;
};

/// The pair of buttons that switches the paint screen between the body and the rims.
class PaintModeToggle final : public engine::Component {
public:
    engine::Ref<SourceColorPanelBridge> paintPanel;
    engine::Ref<engine::ui::Label> panelTitle;
    engine::Ref<engine::ui::Button> bodyButton;
    engine::Ref<engine::ui::Image> bodyButtonImage;
    engine::Ref<engine::ui::Label> bodyButtonLabel;
    engine::Ref<engine::Object> bodySelectedIcon;
    engine::Ref<engine::ui::Button> wheelButton;
    engine::Ref<engine::ui::Image> wheelButtonImage;
    engine::Ref<engine::ui::Label> wheelButtonLabel;
    engine::Ref<engine::Object> wheelSelectedIcon;
    engine::ui::SpritePtr selectedButtonSprite, normalButtonSprite;
    std::string bodyModeTitle = "Покраска кузова";
    std::string wheelModeTitle = "Покраска дисков";
    bool startWithWheelMode = false;
    bool wheelMode = false;

    void SelectBodyMode();
    void SelectWheelMode();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void ApplyMode();

    engine::Subscriptions subscriptions;
};

/// Three buttons for the preset finishes of the player's car. The one whose finish the car wears
/// shows as chosen, and a click also moves the panel's finish sliders to the new finish.
class CarPaintUIConnector final : public engine::Component {
public:
    engine::Ref<engine::ui::Button> standardButton, matteButton, metallicButton;
    engine::Ref<engine::ui::Label> standardLabel, matteLabel, metallicLabel;  ///< may be null
    engine::Ref<CarPaintManager> paintManager;
    engine::Ref<SourceColorPanelBridge> panel;  ///< whose sliders follow; may be null

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whichever car is the player's at the moment of the click.
    CarPaintManager* Current();
    void ShowChosen();

    engine::Subscription shown;
};

/// Shows the shared picker when a player car spawns and binds the body and wheel pickers to it.
class CarGUIManager final : public engine::Component {
public:
    struct CarUIGroup {
        int carID = 0;  ///< a place in the roster
        engine::TemplatePtr uiTemplate;
    };

    std::shared_ptr<const TarmavionVehicleRosterAsset> vehicleList;
    engine::Ref<engine::Object> sharedUI;
    std::vector<CarUIGroup> carGroups;

    void ShowCarUI(Traxvel_CarControllerV3* car);

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Subscription spawned;
};

}  // namespace Tarmavion
