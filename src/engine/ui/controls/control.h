#pragma once

#include "engine/core/color.h"
#include "engine/ui/pointer/pointer_event.h"

namespace engine::ui {

/// The tints that a control gives its target graphic in each of its states.
struct ColorBlock {
    Color normal = Colors::White;
    Color highlighted{1.12f, 1.12f, 1.12f, 1.0f};
    Color pressed{0.8f, 0.8f, 0.8f, 1.0f};
    Color selected = Colors::White;
    Color disabled{0.6f, 0.6f, 0.6f, 0.55f};
    float multiplier = 1.0f;
    float fadeSeconds = 0.1f;

    bool operator==(const ColorBlock&) const = default;
};

/// What all controls share: being usable or not, and showing hover and press.
class Control : public Element, public PressHandler, public HoverHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  ///< when unset, the graphic of its own object
    ColorBlock colors;
    float disabledContentAlpha = 1.0f;  ///< fades its descendants while it is not interactable

    /// Interactable itself, and under no canvas group that says otherwise.
    bool IsInteractable() const;
    bool IsPressed() const { return presses > 0; }

    /// Told when a press or `Select` moves the selection to another object.
    virtual void OnDeselect() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent&) override { ++hovers; }
    void OnPointerExit(PointerEvent&) override { hovers = std::max(0, hovers - 1); }

    /// Whether the control should act on this event.
    bool Accepts(const PointerEvent& event) const { return event.IsPrimary() && IsInteractable(); }

private:
    Color StateTint() const;

    int presses = 0;
    int hovers = 0;
    Color shownTint;
    bool tintShown = false;
};

}  // namespace engine::ui
