#include "content/screens/parking_levels_screen.h"

#include <algorithm>

#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/kit/crush_levels.h"
#include "modes/training/kit/parking_courses.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_mission_selection.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr Vec2 TileSize{190.0f, 136.0f};
constexpr float TileSpacing = 18.0f;
constexpr float GridHeight = 640.0f;  ///< of the window, between its title and its foot

/// Enough tiles for the longer of the two trainings' lists, which share the grid.
int TileCount() {
    return std::max(ParkingCatalog()->Count(), CrushCatalog()->Count());
}

/// Four rows of tiles fill the grid at their full size; more rows are drawn smaller to fit.
Vec2 TileSizeFor(int rows) {
    const float room = GridHeight - TileSpacing * static_cast<float>(rows - 1);
    return TileSize * std::min(1.0f, room / (TileSize.y * static_cast<float>(rows)));
}

ParkingMissionSelection::LevelTile AddTile(Node row, int index, Vec2 size) {
    const auto card = row.CardButton("Level " + std::to_string(index + 1)).Size(size.x, size.y);
    ParkingMissionSelection::LevelTile tile;
    tile.button = card;
    tile.background = card.Object().Get<ui::Image>();
    tile.number = card.Label("Number", std::to_string(index + 1), TextRole::Title)
                      .Span({0, 0.35f}, {1, 1})
                      .Align(Anchor::Center);
    tile.locked =
        card.Image("Lock", Icon::Lock, 52, TuningUiTheme::Muted).At(Anchor::Center).Hidden();
    const auto stars =
        card.Row("Stars", {.spacing = 6, .align = Anchor::Center}).At(Anchor::Bottom, {0, 16});
    for (int s = 0; s < 3; ++s)
        tile.stars.push_back(stars.Image("Star", Icon::Star, 34, TuningUiTheme::Track));
    return tile;
}

}  // namespace

ParkingMissionSelection& AddParkingLevelGrid(Node screen) {
    const auto backdrop = screen.Backdrop("Parking Levels");
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Size(1160, 820);
    auto& selection = backdrop.Add<ParkingMissionSelection>();
    selection.catalog = ParkingCatalog();
    selection.header = window.Label("Header", "", TextRole::Title).AlongTop(90, {48, 0, 360, 28});
    const auto total = window.Row("Total", {.spacing = 10}).At(Anchor::TopRight, {-124, -46});
    total.Image("Star", Icon::Star, 36, TuningUiTheme::Accent);
    selection.starTotal = total.Label("Stars", "0 / 60", TextRole::Heading);
    selection.back =
        window.IconButton("Back", Icon::Close, Tone::Glass, 72).At(Anchor::TopRight, {-28, -28});
    const auto grid =
        window.Column("Grid", {.spacing = TileSpacing, .align = Anchor::Center, .stretch = false})
            .Span({0, 0}, {1, 1}, {40, 40, 40, 140});
    constexpr int PerRow = ParkingMissionSelection::MissionsPerStage;
    const int tiles = TileCount();
    const int rows = (tiles + PerRow - 1) / PerRow;
    const Vec2 size = TileSizeFor(rows);
    for (int r = 0; r < rows; ++r) {
        const auto row = grid.Row("Row " + std::to_string(r + 1),
                                  {.spacing = TileSpacing, .align = Anchor::Center});
        for (int index = r * PerRow; index < std::min(tiles, (r + 1) * PerRow); ++index)
            selection.tiles.push_back(AddTile(row, index, size));
    }
    backdrop.Hidden();
    return selection;
}

engine::Object& AddParkingSchoolButton(Node menu, ParkingMissionSelection& levels) {
    const auto button =
        menu.Button("Parking School", "", Tone::Secondary, Icon::Parking)
            .Phrase("parking.training.title")
            .FontSize(30)
            .Size(440, 88)
            .At(Anchor::BottomRight, {-40, 176})
            .OnClick("OpenFromMenu", levels, &ParkingMissionSelection::OpenFromMenu);
    auto& progress = button.Add<ParkingModeProgress>();
    progress.catalog = ParkingCatalog();
    progress.stars = button.Label("Stars", "", TextRole::Caption).Width(110).Align({1, 0.5f});
    return button.Object();
}

}  // namespace Tarmavion::Content
