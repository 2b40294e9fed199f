/*
 * Puts a button on the menu that opens the shared level selection on the crush catalog, and gives
 * the same button a component holding the catalog and the label for the stars. Both the press and
 * the close callback keep a reference to the selection, so it must outlive the button.
 */
#include "content/screens/crush_menu_button.h"

#include "modes/crush/crush_level_catalog.h"
#include "modes/crush/crush_mode.h"
#include "modes/crush/crush_mode_progress.h"
#include "modes/crush/kit/crush_levels.h"
#include "modes/training/parking_mission_selection.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

void OpenLevels(ParkingMissionSelection& levels) {
    // The catalog is asked again at each press, so the grid opens with the levels completed by
    // then and not with the count from when the menu was built.
    const auto catalog = CrushCatalog();
    const int completed = catalog->CompletedLevels();
    levels.Open(catalog->Count(), completed, completed, CrushMode::TitleKey,
                &CrushLevelCatalog::BestRating, &CrushMode::Launch, [&levels] { levels.Close(); });
}

}  // namespace

engine::Object& AddCrushLevelsButton(Node menu, ParkingMissionSelection& levels) {
    const auto button = menu.Button("Crush Levels", "", Tone::Secondary, Icon::Bolt)
                            .Phrase(CrushMode::TitleKey)
                            .FontSize(30)
                            .Size(440, 88)
                            .At(Anchor::BottomRight, {-40, 280})
                            .OnClick("OpenCrushLevels", [&levels] { OpenLevels(levels); });
    auto& progress = button.Add<CrushModeProgress>();
    progress.catalog = CrushCatalog();
    progress.stars = button.Label("Stars", "", TextRole::Caption).Width(110).Align({1, 0.5f});
    return button.Object();
}

}  // namespace Tarmavion::Content
