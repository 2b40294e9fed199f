#include "content/screens/free_roam_maps.h"

#include <array>
#include <string>
#include <tuple>

#include "content/screens/free_roam_kinds.h"
#include "content/screens/widgets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/drawing.h"
#include "engine/ui/graphics/sprite.h"
#include "localization/untranslated_text.h"
#include "modes/free_roam/free_roam_navigation.h"
#include "shell/city_map.h"

namespace Tarmavion::Content {

using namespace engine;
using FreeRoam::FreeRoamKind;
using FreeRoam::FreeRoamNavigation;
using Theme = TuningUiTheme;

namespace {

constexpr int MarkerCount = 4;
/// Between the career's objective panels above and the horn below, on the left.
constexpr float MinimapSize = 200.0f;
constexpr float MinimapIconSize = 26.0f;
constexpr float FullMapSize = 880.0f;
constexpr float FullMapIconSize = 38.0f;
constexpr float MarkerSize = 72.0f;
constexpr float LegendPitch = 64.0f;
constexpr int MapSortOrder = 29;      ///< under the career's windows, which hide the minimap
constexpr int FullMapSortOrder = 35;  ///< over the career's cards, under chat and the pause screen

/// Until the director puts something in a slot, the slot is hidden, so its first look is any.
constexpr FreeRoamKind UnsetSlot = FreeRoamKind::Landmark;

/// The player's car seen from above: an arrowhead pointing up.
const ui::SpritePtr& PlayerArrow() {
    static const ui::SpritePtr sprite = ui::Sprite::FromDrawing(
        ui::Drawing().Polygon({{12, 22}, {20.5f, 2.5f}, {12, 7}, {3.5f, 2.5f}}, 1.0f));
    return sprite;
}

/// An arrowhead pointing right, toward a goal beyond the screen's edge.
const ui::SpritePtr& EdgeArrow() {
    static const ui::SpritePtr sprite =
        ui::Sprite::FromDrawing(ui::Drawing().Polygon({{22, 12}, {4, 21}, {8, 12}, {4, 3}}, 1.0f));
    return sprite;
}

/// A round badge: a white rim, the kind colour and the kind glyph.
Widget<ui::Box> AddIcon(const Node& parent, std::string name, float size, FreeRoamKind kind) {
    const auto icon = parent.Group(std::move(name)).At(Anchor::Center).Size(size, size);
    const auto fill = icon.Shape("Fill", FreeRoamKindColor(kind), ui::Image::Round);
    fill->borderWidth = size * 0.09f;
    fill->borderColor = Colors::White;
    fill->glowWidth = 6.0f;
    fill->glowColor = Colors::Black.WithAlpha(0.45f);
    icon.Image("Glyph", FreeRoamKindIcon(kind), size * 0.56f, Colors::White).At(Anchor::Center);
    return icon;
}

void AddMinimap(const Node& canvas, FreeRoamNavigation& maps, const CityMap& city) {
    // Under the career's panel, and under the garage shortcut when that steps down beneath it.
    const auto frame = canvas.Group("Minimap")
                           .At(Anchor::TopLeft, {40.0f, -372.0f})
                           .Size(MinimapSize, MinimapSize);
    maps.minimap = frame.Box();
    auto& button = frame.Add<ui::Button>();
    auto& ring = frame.Add<ui::Image>();
    ring.color = Color{0.07f, 0.08f, 0.1f, 0.92f};
    ring.cornerRadius = ui::Image::Round;
    ring.glowWidth = 14.0f;
    ring.glowColor = Colors::Black.WithAlpha(0.4f);
    maps.minimapButton = button;

    const auto window = frame.Group("Window").Fill(5.0f);
    window.Add<ui::Mask>().cornerRadius = ui::Mask::Round;
    const auto rotor = window.Group("Rotor").At(Anchor::Center).Size(0.0f, 0.0f);
    maps.rotor = rotor.Box();
    const auto picture = rotor.Shape("Map", Colors::White).At(Anchor::Center).Size(10.0f, 10.0f);
    picture->SetTexture(city.picture);
    maps.mapImage = picture.Box();

    const auto icons = window.Group("Icons");
    for (int slot = 0; slot < CityMapSlots; ++slot)
        maps.mapIcons.emplace_back(
            AddIcon(icons, "Icon " + std::to_string(slot), MinimapIconSize, UnsetSlot).Box());
    const auto you = window.Image("You", PlayerArrow(), 26.0f, Colors::White).At(Anchor::Center);
    you->glowWidth = 4.0f;

    const auto rim = frame.Shape("Rim", Colors::Clear, ui::Image::Round);
    rim->borderWidth = 3.0f;
    rim->borderColor = Colors::White.WithAlpha(0.85f);
    const auto north =
        frame.Shape("North", Theme::Accent, ui::Image::Round).At(Anchor::Center).Size(30.0f, 30.0f);
    north.Label("Letter", "", TextRole::Caption)
        .Phrase("freeroam.map.north")
        .Fill()
        .Align(Anchor::Center)
        ->color = Theme::OnAccent;
    north.Caption().font = ui::FontFace::Heavy;
    maps.north = north.Box();
    // Over the place icons and the badge, and unmasked: the names are kept within the round
    // window by where they are put, not cut at its edge.
    maps.iconLayer = frame.Group("Players").Fill(5.0f).Box();
}

/// A line of the key for each kind, the challenges' first so that a room without challenges can
/// drop them from the top, and last the player's own arrow.
void AddLegend(const Node& card, FreeRoamNavigation& maps) {
    const auto looks = FreeRoamKindLooks();
    const int kinds = static_cast<int>(looks.size());
    // The kinds, then the player's own arrow, then the other players' diamond.
    const int rows = kinds + 2;
    const auto legend = card.Group("Legend")
                            .At(Anchor::TopRight, {-48.0f, -170.0f})
                            .Size(420.0f, static_cast<float>(rows) * LegendPitch);
    for (int row = 0; row < rows; ++row) {
        const auto line = legend.Group("Row " + std::to_string(row))
                              .At(Anchor::TopLeft, {0.0f, -row * LegendPitch})
                              .Size(420.0f, 52.0f);
        const bool kind = row < kinds;
        if (kind) {
            AddIcon(line, "Key", 44.0f, looks[static_cast<std::size_t>(row)].kind)
                .At(Anchor::Left, {0.0f, 0.0f});
        } else if (row == kinds) {
            const auto key = line.Group("Key").At(Anchor::Left).Size(44.0f, 44.0f);
            key.Shape("Fill", Theme::Control, ui::Image::Round);
            key.Image("Glyph", PlayerArrow(), 28.0f, Theme::Accent).At(Anchor::Center);
        } else {
            // The other players' diamond, as the maps draw it.
            const auto key = line.Group("Key").At(Anchor::Left).Size(44.0f, 44.0f);
            for (const auto& [name, size, color] :
                 {std::tuple("Outline", 30.0f, Colors::White),
                  std::tuple("Fill", 24.0f, maps.remotePlayerColor)}) {
                key.Shape(name, color)
                    .At(Anchor::Center)
                    .Size(size, size)
                    .Object()
                    .SetLocalRotation(AngleAxis(45.0f, Axis::Forward));
            }
            maps.remoteLegendRow = line.Object();
            line.Object().SetActive(false);
        }
        const char* phrase = kind           ? looks[static_cast<std::size_t>(row)].legendKey
                             : row == kinds ? "freeroam.map.you"
                                            : "freeroam.map.players";
        const auto label = line.Label("Label", "", TextRole::Heading).Fill({64, 0, 0, 0});
        label.Phrase(phrase);
        maps.legendLabels.emplace_back(*label);
        maps.legendKeys.emplace_back(phrase);
    }
}

void AddFullMap(const Node& canvas, FreeRoamNavigation& maps, const CityMap& city) {
    const auto panel = canvas.Group("Full Map");
    auto& layer = panel.Add<ui::Canvas>();
    layer.overrideSorting = true;
    layer.sortOrder = FullMapSortOrder;
    maps.fullMap = panel.Object();
    panel.Backdrop("Backdrop");
    const auto card = panel.Panel("Card").At(Anchor::Center).Size(1480.0f, 1000.0f);
    const auto title = card.Label("Title", "", TextRole::Title)
                           .At(Anchor::TopRight, {-140.0f, -44.0f})
                           .Size(328.0f, 60.0f);
    title.Phrase("freeroam.map.title");
    maps.fullMapTitle = *title;
    maps.fullMapClose = card.IconButton("Close", Icon::Close, Tone::Secondary, 76.0f)
                            .At(Anchor::TopRight, {-40.0f, -36.0f});

    const auto area = card.Shape("Area", Color::Hex(0x5F8B42), 18.0f)
                          .At(Anchor::Left, {60.0f, 0.0f})
                          .Size(FullMapSize, FullMapSize);
    area.Add<ui::Mask>().cornerRadius = 18.0f;
    maps.fullMapArea = area.Box();
    const auto picture = area.Shape("Map", Colors::White);
    picture->SetTexture(city.picture);
    for (int slot = 0; slot < CityMapSlots; ++slot) {
        const auto icon = AddIcon(area, "Icon " + std::to_string(slot), FullMapIconSize, UnsetSlot);
        maps.fullMapIcons.emplace_back(icon.Box());
        maps.fullMapFills.emplace_back(*icon.Child("Fill").Object().Get<ui::Image>());
        maps.fullMapGlyphs.emplace_back(*icon.Child("Glyph").Object().Get<ui::Image>());
    }
    const auto you = area.Group("You").At(Anchor::Center).Size(46.0f, 46.0f);
    you.Shape("Halo", Theme::OnAccent.WithAlpha(0.55f), ui::Image::Round);
    you.Image("Arrow", PlayerArrow(), 34.0f, Theme::Accent).At(Anchor::Center);
    maps.fullMapPlayer = you.Box();
    AddLegend(card, maps);
    const auto rim = area.Shape("Rim", Colors::Clear, 18.0f);
    rim->borderWidth = 2.0f;
    rim->borderColor = Palette::Hairline;
}

FreeRoamNavigation::Marker AddMarker(const Node& canvas, int index) {
    const auto root = canvas.Group("Marker " + std::to_string(index))
                          .At(Anchor::Center)
                          .Size(MarkerSize, MarkerSize);
    FreeRoamNavigation::Marker marker;
    marker.root = root.Box();
    const auto arrow = root.Group("Arrow").At(Anchor::Center).Size(MarkerSize, MarkerSize);
    arrow.Image("Tip", EdgeArrow(), 30.0f, Colors::White)
        .At(Anchor::Right, {26.0f, 0.0f})
        ->glowWidth = 4.0f;
    marker.arrow = arrow.Box();
    const auto background =
        root.Shape("Background", FreeRoamKindColor(UnsetSlot), ui::Image::Round);
    background->borderWidth = 5.0f;
    background->borderColor = Colors::White;
    background->glowWidth = 10.0f;
    background->glowColor = Colors::Black.WithAlpha(0.45f);
    marker.background = *background;
    marker.icon =
        *root.Image("Icon", FreeRoamKindIcon(UnsetSlot), 40.0f, Colors::White).At(Anchor::Center);
    const auto distance = root.Label("Distance", "", TextRole::Hud);
    distance.Box().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    distance.Box().SetPivot(Anchor::Center);
    distance.Box().SetSize({200.0f, 34.0f});
    distance.Box().SetAnchoredPosition({0.0f, -22.0f});
    distance->align = Anchor::Center;
    distance->fontSize = 26.0f;
    distance->outlineWidth = 0.2f;
    distance->outlineColor = Colors::Black.WithAlpha(0.8f);
    distance.Object().GetOrAdd<QRX::Localization::UntranslatedText>();
    marker.distance = *distance;
    return marker;
}

}  // namespace

FreeRoamNavigation& AddFreeRoamMaps(Object& root, const CityMap& city) {
    Object& object = root.AddChild("Navigation");
    // One canvas, so that maps and markers cost as few draw calls as they can; the markers lie
    // under the minimap and keep to margins clear of the driving controls. The full map sorts
    // above the career's cards, the minimap and markers below the career's windows.
    const auto screen = MakeCanvas(object.AddChild("Maps"), MapSortOrder);
    const auto markers = screen.Group("Markers");
    return object.AddWith<FreeRoamNavigation>([&](FreeRoamNavigation& maps) {
        const Rect area = city.pictureArea;
        maps.worldCentre = area.Center();
        maps.worldSize = area.Size().x;
        maps.kindIcons = FreeRoamKindIcons();
        maps.kindColors = FreeRoamKindColors();
        maps.canvasRect = markers.Box();
        // Markers on the edge, arrows included, keep clear of the minimap at the left, the row of
        // buttons along the top, and at the right of the button column and of the handbrake over
        // the brake pedal.
        maps.leftMargin = 330.0f;
        maps.rightMargin = 500.0f;
        maps.topMargin = 160.0f;
        for (int i = 0; i < MarkerCount; ++i) maps.markers.push_back(AddMarker(markers, i));
        AddMinimap(screen, maps, city);
        AddFullMap(screen, maps, city);
    });
}

}  // namespace Tarmavion::Content
