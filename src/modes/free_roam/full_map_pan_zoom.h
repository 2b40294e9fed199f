#pragma once

#include <array>
#include <limits>

#include "engine/scene/ref.h"
#include "engine/ui/box.h"
#include "engine/ui/pointer/pointer_event.h"

namespace Tarmavion::FreeRoam {

/// Lets the player drag the full map about and zoom it with two fingers or the wheel, while the
/// icons on it keep their size on screen.
class FullMapPanZoom final : public engine::ui::Element,
                             public engine::ui::PressHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::ScrollHandler {
public:
    static constexpr int FreeSlot = std::numeric_limits<int>::min();

    float maximumZoom = 6.0f;
    float openZoom = 3.0f;  ///< the map opens this close, on the player, ready to be dragged
    float wheelZoomStep = 0.15f;

    /// Once: moves everything in the frame into a zoomable content box.
    void Initialize(engine::ui::Box& mapFrame, engine::ui::Box* map);
    /// The whole map at zoom 1.
    void ResetView();
    /// At `openZoom`, with `focus` (frame units from its middle) in the middle.
    void ResetView(engine::Vec2 focus);
    void ResetView(engine::Vec2 focus, float startZoom);
    /// Gives icons added since the last zoom their screen size.
    void RefreshIcons();

    /// Null before `Initialize`.
    engine::ui::Box* Content() const { return content.Get(); }
    float Zoom() const { return zoom; }
    engine::Vec2 Pan() const { return pan; }

    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnBeginDrag(engine::ui::PointerEvent& event) override;
    void OnDrag(engine::ui::PointerEvent& event) override;
    void OnScroll(engine::ui::PointerEvent& event) override;

private:
    void Apply(bool scaleChanged);
    void ScaleIcons();
    void ZoomAround(engine::Vec2 screenPoint, float target);
    engine::Vec2 ToCanvasUnits(engine::Vec2 screenDelta) const;
    int SlotOf(int pointerId) const;

    engine::Ref<engine::ui::Box> frame;
    engine::Ref<engine::ui::Box> content;
    engine::Ref<engine::ui::Box> mapImage;
    engine::Ref<engine::ui::Canvas> canvas;
    float zoom = 1.0f;
    engine::Vec2 pan{0.0f};
    int knownChildCount = -1;
    bool initialized = false;
    std::array<int, 2> pointerIds{FreeSlot, FreeSlot};
    std::array<engine::Vec2, 2> pointerPositions{};
};

}  // namespace Tarmavion::FreeRoam
