#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace Tarmavion::FreeRoam {

/// The free-roam maps and the screen-edge markers, as the director fills them: map icons and
/// markers by slot, each pointing at a world point with a kind's icon and colour.
class FreeRoamNavigation final : public engine::Component {
public:
    /// One screen-edge marker.
    struct Marker {
        engine::Ref<engine::Object> root;
        bool active = false;
        engine::Vec3 target{0.0f};
        int kind = -1;
    };

    std::vector<engine::Ref<engine::Object>> mapIcons;  ///< by slot
    std::vector<Marker> markers;                        ///< by slot
    std::vector<engine::Ref<engine::Object>> legendRows;

    int MapIconCapacity() const { return static_cast<int>(mapIcons.size()); }
    int MarkerCapacity() const { return static_cast<int>(markers.size()); }

    /// Shows or hides the icon of a slot; an index outside the list is ignored.
    void SetMapIcon(int index, bool active, engine::Vec3 target, int kind);
    void SetMarker(int index, bool active, engine::Vec3 target, int kind);
    /// Hides the first `count` rows of the full map's legend.
    void HideLegendRows(int count);

    bool MapIconShown(int index) const;
    engine::Vec3 MapIconTarget(int index) const;
    int MapIconKind(int index) const;

private:
    std::vector<engine::Vec3> iconTargets;
    std::vector<int> iconKinds;
};

}  // namespace Tarmavion::FreeRoam
