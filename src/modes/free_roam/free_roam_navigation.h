#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_fwd.h"

namespace engine {
class Camera;
}

namespace Tarmavion::FreeRoam {

class FullMapPanZoom;

/// The free-roam maps of the city: a minimap that turns with the car, a north-up full map that
/// opens from it, and markers at the screen's edge that point at goals out of sight. The director
/// fills the icon and marker slots; the maps follow the player's car and the other players online.
class FreeRoamNavigation final : public engine::Component {
public:
    /// Canvas units between markers on the screen's edge.
    static constexpr float MarkerSpacing = 116.0f;
    static constexpr int PlacedCapacity = 8;
    static constexpr float RimInset = 14.0f;

    /// A marker over the driving view.
    struct Marker {
        engine::Ref<engine::ui::Box> root;
        engine::Ref<engine::ui::Image> background;  ///< takes the kind colour
        engine::Ref<engine::ui::Image> icon;        ///< takes the kind icon
        engine::Ref<engine::ui::Box> arrow;         ///< shown only on the edge
        engine::Ref<engine::ui::Label> distance;

        bool active = false;
        engine::Vec3 target{0.0f};
        int shownMetres = -1;
        int kind = -1;
        bool labelAbove = false;
    };

    /// Another player's icon: a green diamond with the name below it, or above it where the
    /// minimap's round edge or its north badge would hide the name.
    struct RemoteIcon {
        engine::Ref<engine::ui::Box> root;
        engine::Ref<engine::ui::Label> label;
        std::string shownName;
        float nameWidth = 0.0f;  ///< of the shown name's text, canvas units
    };

    // The minimap
    engine::Ref<engine::ui::Box> minimap;   ///< the round frame
    engine::Ref<engine::ui::Box> rotor;     ///< turns with the heading; holds the map image
    engine::Ref<engine::ui::Box> mapImage;  ///< the picture of the city
    /// Does not turn; holds the other players, over the place icons and the north badge.
    engine::Ref<engine::ui::Box> iconLayer;
    /// By slot; each has a child image that takes the kind colour.
    std::vector<engine::Ref<engine::ui::Box>> mapIcons;
    engine::Ref<engine::ui::Box> north;  ///< may be missing
    engine::Vec2 worldCentre{0.0f};      ///< world x and z of the picture's middle
    float worldSize = 1400.0f;           ///< metres across the picture
    float viewRadius = 300.0f;           ///< metres from the car to the minimap's rim

    // The full map
    engine::Ref<engine::ui::Button> minimapButton;
    engine::Ref<engine::Object> fullMap;
    engine::Ref<engine::ui::Box> fullMapArea;  ///< shows the whole picture; holds "Map"
    engine::Ref<engine::ui::Box> fullMapPlayer;
    /// Aligned with `mapIcons`: the icon, its coloured fill and the glyph of its kind.
    std::vector<engine::Ref<engine::ui::Box>> fullMapIcons;
    std::vector<engine::Ref<engine::ui::Image>> fullMapFills;
    std::vector<engine::Ref<engine::ui::Image>> fullMapGlyphs;
    engine::Ref<engine::ui::Button> fullMapClose;
    engine::Ref<engine::ui::Label> fullMapTitle;
    std::vector<engine::Ref<engine::ui::Label>> legendLabels;
    std::vector<std::string> legendKeys;  ///< phrase keys, aligned with the labels
    /// The key of the other players' icon, shown while in an online room; may be missing.
    engine::Ref<engine::Object> remoteLegendRow;

    // The screen markers
    engine::Ref<engine::ui::Box> canvasRect;  ///< origin at its middle
    std::vector<Marker> markers;
    /// Kept free along each edge for the driving controls, in canvas units.
    float leftMargin = 110.0f, rightMargin = 250.0f, bottomMargin = 340.0f, topMargin = 120.0f;
    float markerHeight = 6.0f;  ///< metres above the goal that a marker points at

    /// By kind: 0 radar, 1 trial, 2 destruction, 3 supply drop, 4 landmark.
    std::vector<engine::ui::SpritePtr> kindIcons;
    std::vector<engine::Color> kindColors;

    engine::Color remotePlayerColor{0.22f, 0.85f, 0.42f, 1.0f};
    float remotePlayerIconSize = 16.0f;
    float remotePlayerLabelSize = 15.0f;

    int MapIconCapacity() const { return static_cast<int>(mapIcons.size()); }
    /// Shows or hides the icon of a slot; a kind below 0 keeps the one it has.
    void SetMapIcon(int index, bool active, engine::Vec3 target, int kind);
    void SetMinimapVisible(bool visible);
    bool MinimapVisible() const { return minimapVisible; }
    bool FullMapOpen() const;
    void OpenFullMap();
    void CloseFullMap();
    /// Hides the first `count` legend rows and closes the gap they leave.
    void HideLegendRows(int count);

    int MarkerCapacity() const { return static_cast<int>(markers.size()); }
    void SetMarker(int index, bool active, engine::Vec3 target, int kind);
    /// Hides every active marker until the next update shows it again.
    void HideMarkers();

    /// Minimap pixels per world metre.
    float Scale() const { return scale; }
    /// Where a world point lies on the full map, from the middle of its area.
    engine::Vec2 FullMapPoint(engine::Vec3 world) const;
    /// Other players shown now, in the order of the online session.
    const std::vector<RemoteIcon>& MinimapRemoteIcons() const { return minimapRemoteIcons; }
    const std::vector<RemoteIcon>& FullMapRemoteIcons() const { return fullMapRemoteIcons; }
    int RemoteCount() const { return static_cast<int>(remotePositions.size()); }

    /// Metres as a marker shows them: whole metres, halves to even, and tens from 100 on.
    static int ShownMetres(float metres);
    /// "850 m", or "1.3 km" from a kilometre on, with the units of `metres` and `kilometres`
    /// and the language's decimal mark.
    static std::string DistanceText(int metres, std::string_view metresFormat = "{0} m",
                                    std::string_view kilometresFormat = "{0} km",
                                    std::string_view decimalMark = ".");

private:
    friend class FreeRoamNavigationTestAccess;

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;

    void UpdateMinimap(engine::Vec3 position, engine::Vec3 forward);
    void PlaceFullMapIcons();
    void UpdateFullMapPlayers();
    template <class Place>
    void ShowRemotePlayers(std::vector<RemoteIcon>& pool, engine::Object& parent,
                           const Place& place);
    RemoteIcon MakeRemoteIcon(engine::Object& parent) const;
    /// Puts the name of a minimap icon at `point` where all of it can be read.
    void PlaceMinimapName(RemoteIcon& icon, engine::Vec2 point, float radius) const;
    void ShowRemoteLegend();
    void UpdateMarkers(engine::Vec3 position);
    void PlaceMarker(Marker& marker, engine::Vec3 position, const engine::Camera& camera,
                     int& placed);
    engine::Vec2 StepAside(engine::Vec2 point, int placed) const;
    bool FindCamera();
    void RefreshUnits();

    float scale = 1.0f;
    std::vector<engine::Vec3> mapIconTargets;
    std::vector<int> mapIconKinds;
    bool minimapVisible = true;
    std::vector<engine::Vec3> remotePositions;
    std::vector<std::string> remoteNames;
    std::vector<RemoteIcon> minimapRemoteIcons;
    std::vector<RemoteIcon> fullMapRemoteIcons;
    engine::Ref<FullMapPanZoom> fullMapPanZoom;

    std::array<engine::Vec2, PlacedCapacity> placedPositions{};
    engine::Ref<engine::Camera> view;
    double nextCameraLookup = 0.0;
    engine::Subscriptions taps;
    std::string metresFormat = "{0} m", kilometresFormat = "{0} km";  ///< in the player's language
    std::string_view decimalMark = ".";
};

}  // namespace Tarmavion::FreeRoam
