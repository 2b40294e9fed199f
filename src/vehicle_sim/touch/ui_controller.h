#pragma once

#include <optional>

#include "engine/ui/box.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion {

/// A touch button or pedal. Its value ramps up while it is held or, as a position pedal, follows
/// how high on the pedal the finger is.
class Traxvel_UIController final : public engine::ui::Element,
                                   public engine::ui::PressHandler,
                                   public engine::ui::DragHandler {
public:
    static constexpr float MinimumPedalInput = 0.2f;  ///< at a position pedal's foot
    static constexpr float FullPedalHeight = 0.7f;    ///< the share of its height that gives 1

    float input = 0.0f;  ///< 0..1
    bool pressing = false;

    /// `fillSprite` shows the value on the pedal; null keeps the one it has.
    void SetPositionPedal(bool enabled, engine::ui::SpritePtr fillSprite);
    void ProcessReleaseInput();

private:
    void OnCreate() override;
    void OnEnable() override { ProcessReleaseInput(); }
    void OnDisable() override { ProcessReleaseInput(); }
    void OnLateFrame() override;

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;

    bool IsInteractable() const;
    bool IsHeldBy(const engine::ui::PointerEvent& event) const;
    engine::ui::Box& PedalRect() const;
    void BuildFill();
    void FollowPointer(engine::Vec2 position);
    void SetInput(float value);

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Slider> slider;
    bool usePedalPosition = false;
    std::optional<int> pedalPointerId;
    engine::ui::SpritePtr pedalFillSprite;
    engine::Ref<engine::ui::Image> pedalFill;
};

}  // namespace Tarmavion
