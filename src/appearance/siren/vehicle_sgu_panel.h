#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/template.h"
#include "engine/ui/pointer/pointer_event.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;
class VehicleSgu;
class VehicleSguPanel;

/// A tone button of the siren drawer: held, it sounds its tone; tapped, it may latch it.
class VehicleSguHoldButton final : public engine::Component,
                                   public engine::ui::PressHandler,
                                   public engine::ui::HoverHandler {
public:
    static constexpr float HoldThreshold = 0.3f;  ///< seconds of real time: shorter is a tap

    engine::Ref<VehicleSguPanel> panel;
    int tone = 0;
    bool toggleOnTap = true;

    /// Ends a hold without latching.
    void CancelPress() { ReleaseHold(false); }

private:
    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnPointerExit(engine::ui::PointerEvent& event) override;
    void OnDisable() override { ReleaseHold(false); }
    void ReleaseHold(bool toggle);

    engine::Ref<VehicleSgu> pressedVehicle;
    int pointerId = -1;
    double pressedAt = 0.0;
};

/// The driving screen's siren control: a toggle that slides a drawer of tone buttons in from the
/// left edge, and the number keys. It shows only while the player's car has a kit it may use, and
/// silences the kit whenever it cannot be used.
class VehicleSguPanel final : public engine::Component {
public:
    static constexpr const char* TemplateResource = "UI/VehicleSguPanel";
    static constexpr std::array<int, 6> ButtonTones{1, 2, 3, 5, 4, 0};  ///< 0 stops all

    engine::Ref<engine::Object> controls;
    engine::Ref<engine::ui::Box> panel;  ///< slides
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::ui::Box>> buttonRects;
    std::vector<engine::Ref<engine::ui::Image>> backgrounds;
    std::vector<engine::Ref<engine::ui::Label>> labels;
    engine::Vec2 firstButtonPosition{16.0f, -16.0f};
    float buttonStep = 176.0f;
    float buttonRowStep = 76.0f;
    engine::Ref<engine::ui::Box> drawerViewport;
    engine::Ref<engine::ui::CanvasGroup> drawerGroup;
    engine::Ref<engine::ui::Button> toggleButton;
    engine::Ref<engine::ui::Label> toggleLabel;
    engine::Ref<engine::ui::Graphic> toggleIcon;
    std::vector<engine::Ref<VehicleSguHoldButton>> holdButtons;
    float slideDuration = 0.22f;  ///< seconds of real time for a full slide
    engine::Color normalTint{0.15f, 0.15f, 0.15f, 0.96f};
    engine::Color activeTint{1.0f, 0.78039217f, 0.3019608f, 1.0f};
    engine::Color stopTint{1.0f, 0.60784316f, 0.60784316f, 1.0f};

    /// Start-up: puts a panel into every scene that loads and that the online settings count as
    /// a gameplay scene.
    static void Register(std::function<bool(std::string_view)> isGameplayScene);
    static VehicleSguPanel* Instance();

    bool IsExpanded() const { return expanded; }
    void TogglePanel() { SetExpanded(!expanded, true); }
    void SetExpanded(bool value, bool animate);
    /// Starts a hold of the bound kit's tone; null when it may not sound.
    VehicleSgu* BeginHold(int tone);
    void StopAll();

    VehicleSgu* Target() const { return target.Get(); }
    bool Usable() const { return usable; }
    float DrawerProgress() const { return drawerProgress; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { BindToPlayer(); }
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void BindToPlayer();
    void ReadKeys();
    bool IsTyping();
    void Refresh();
    void LayOutButtons();
    void ShowTone();
    void PlaceDrawer();
    void FinishSlide();
    void RefreshLanguage();
    engine::Routine Slide();

    engine::Ref<VehicleSgu> target;
    engine::Ref<Traxvel_CarControllerV3> boundCar;
    engine::Ref<engine::Object> selectedObject;
    bool selectedIsInput = false;
    bool usable = false;
    bool applicationFocused = true;
    int displayedPreset = -1, displayedTone = -1;
    std::string language;
    bool expanded = false;
    float drawerProgress = 0.0f;
    engine::RoutineHandle slide;
    engine::Subscriptions notices;
    engine::Subscription targetChanges;
};

}  // namespace Tarmavion
