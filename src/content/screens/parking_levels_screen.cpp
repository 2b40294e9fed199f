/*
 * Builds the parking school's level window and the menu button that opens it. AddParkingLevelGrid
 * comes first, because the button is bound to the selection it returns. Both take their missions
 * from ParkingCatalog, which hands out one shared list. The window is left hidden until the
 * selection opens it.
 */
#include "content/screens/parking_levels_screen.h"

#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_mission_selection.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

// Must agree with the number of missions in ParkingCatalog. With three stars a tile, it also gives
// the 60 in the star total's first text.
constexpr int TileCount = 20;
constexpr Vec2 TileSize{190.0f, 136.0f};

// `index` counts from 0 and the name and number shown from 1, so index 7 is "Level 8".
ParkingMissionSelection::LevelTile AddTile(Node row, int index) {
    const auto card =
        row.CardButton("Level " + std::to_string(index + 1)).Size(TileSize.x, TileSize.y);
    ParkingMissionSelection::LevelTile tile;
    tile.button = card;
    tile.background = card.Object().Get<ui::Image>();
    // Takes the upper 65 percent of the tile, about 88 of 136, and leaves the rest to the stars.
    tile.number = card.Label("Number", std::to_string(index + 1), TextRole::Title)
                      .Span({0, 0.35f}, {1, 1})
                      .Align(Anchor::Center);
    tile.locked =
        card.Image("Lock", Icon::Lock, 52, TuningUiTheme::Muted).At(Anchor::Center).Hidden();
    const auto stars =
        card.Row("Stars", {.spacing = 6, .align = Anchor::Center}).At(Anchor::Bottom, {0, 16});
    // Added from left to right, so the order in the vector is the order on screen.
    for (int s = 0; s < 3; ++s)
        tile.stars.push_back(stars.Image("Star", Icon::Star, 34, TuningUiTheme::Track));
    return tile;
}

}  // namespace

std::shared_ptr<const ParkingMissionCatalog> ParkingCatalog() {
    // Built on the first call and kept from then on. Callers share the same list and cannot change
    // it, since it is handed out as const.
    static const auto catalog = [] {
        auto made = std::make_shared<ParkingMissionCatalog>();
        const std::pair<const char*, int> levels[] = {
            {"gas_station", 60},      {"business_centre", 60},
            {"residential_yard", 60}, {"cathedral", 60},
            {"fountain_wedding", 60}, {"park_entrance", 55},
            {"roundabout", 55},       {"market", 55},
            {"palace_square", 55},    {"car_wash", 50},
            {"narrow_lane", 50},      {"boom_gate", 50},
            {"pillar_garage", 50},    {"dock_reverse", 45},
            {"block_maze", 60},       {"courtyard", 45},
            {"bus_stop", 45},         {"crossroads", 45},
            {"rush_hour", 45},        {"final", 45},
        };
        // The missions keep the order of the table, and the short names become full keys: "market"
        // turns into "parking.training.market".
        for (const auto& [key, limit] : levels)
            made->missions.push_back({std::string("parking.training.") + key, limit});
        return made;
    }();
    return catalog;
}

ParkingMissionSelection& AddParkingLevelGrid(Node screen) {
    const auto backdrop = screen.Backdrop("Parking Levels");
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Size(1160, 820);
    auto& selection = backdrop.Add<ParkingMissionSelection>();
    selection.catalog = ParkingCatalog();
    selection.header = window.Label("Header", "", TextRole::Title).AlongTop(90, {48, 0, 360, 28});
    // The close button covers 28 + 72 = 100 from the right edge, so 124 leaves a gap of 24 beside
    // it.
    const auto total = window.Row("Total", {.spacing = 10}).At(Anchor::TopRight, {-124, -46});
    total.Image("Star", Icon::Star, 36, TuningUiTheme::Accent);
    selection.starTotal = total.Label("Stars", "0 / 60", TextRole::Heading);
    selection.back =
        window.IconButton("Back", Icon::Close, Tone::Glass, 72).At(Anchor::TopRight, {-28, -28});
    const auto grid =
        window.Column("Grid", {.spacing = 18, .align = Anchor::Center, .stretch = false})
            .Span({0, 0}, {1, 1}, {40, 40, 40, 140});
    // A whole-number division, so the missions in a stage must divide 20 evenly for every tile to
    // get a row. With 5 in a stage there would be 4 rows, and row 1, column 2 would hold index 7.
    // The tiles are stored row by row.
    for (int r = 0; r < TileCount / ParkingMissionSelection::MissionsPerStage; ++r) {
        const auto row =
            grid.Row("Row " + std::to_string(r + 1), {.spacing = 18, .align = Anchor::Center});
        for (int c = 0; c < ParkingMissionSelection::MissionsPerStage; ++c)
            selection.tiles.push_back(
                AddTile(row, r * ParkingMissionSelection::MissionsPerStage + c));
    }
    // Hidden as a whole once it is complete, with the selection component on the same object.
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
    // Sits on the button itself and reads the same catalogue as the grid, so both count the same
    // missions.
    auto& progress = button.Add<ParkingModeProgress>();
    progress.catalog = ParkingCatalog();
    progress.stars = button.Label("Stars", "", TextRole::Caption).Width(110).Align({1, 0.5f});
    return button.Object();
}

}  // namespace Tarmavion::Content
