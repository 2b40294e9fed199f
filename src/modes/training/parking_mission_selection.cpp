/*
 * Shows a grid of level tiles, lets the player start an unlocked one and keeps a star total. Open
 * takes the level count, progress, a rating lookup and two callbacks, then activates the screen,
 * lays out the tiles and refreshes them; OpenFromMenu supplies the parking values. A click passes
 * through StartLevel to the start callback, while the back button only calls the exit callback.
 * The number of passed levels drives the tiles: those below it are done, the one equal to it is
 * next and those above are locked.
 */
#include "modes/training/parking_mission_selection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/box.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointer_router.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "modes/training/parking_mission_catalog.h"
#include "modes/training/parking_training_progress.h"
#include "modes/training/rules/training_grid_layout.h"
#include "shell/tuning_ui_theme.h"

namespace Tarmavion {

using QRX::Localization::QrxUiLocalization;
using Theme = TuningUiTheme;

namespace {

int CatalogSize(const std::shared_ptr<const ParkingMissionCatalog>& catalog) {
    return catalog ? catalog->Count() : 0;
}

// Three stars are the most a level can give: 37 stars over 20 levels read "37 / 60".
std::string StarTotal(std::int64_t total, std::int64_t count) {
    return std::to_string(total) + " / " + std::to_string(count * 3);
}

}  // namespace

// Adds the ratings up anew at each enabling, so stars won since the last one are counted. Without
// a catalog it shows "0 / 0".
void ParkingModeProgress::OnEnable() {
    if (!stars) return;
    const int count = CatalogSize(catalog);
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) total += ParkingTrainingProgress::BestRating(i);
    stars->SetText(StarTotal(total, count));
}

void ParkingMissionSelection::OnCreate() {
    // The grid is found from the first tile, as the parent of the row that holds its button. If
    // that tile has no button, the grid stays unset and ArrangeTiles leaves rows and rectangle
    // alone.
    if (!tiles.empty() && tiles[0].button) {
        engine::Object* row = tiles[0].button->Owner().Parent();
        grid = row ? row->Parent() : nullptr;
    }
    if (grid) {
        for (engine::Object& row : grid->Children()) rows.emplace_back(row);
        const engine::ui::Box& box = engine::ui::Box::Of(*grid);
        // Kept before any rearranging, so ArrangeTiles can put the grid's own rectangle back after
        // another layout has replaced it.
        gridAnchorMin = box.AnchorMin();
        gridAnchorMax = box.AnchorMax();
        gridOffsetMin = box.OffsetMin();
        gridOffsetMax = box.OffsetMax();
    }
    // The scene starts with every tile laid out, so a first opening with that many levels needs no
    // rearranging.
    visibleCount = static_cast<int>(tiles.size());
    if (back) back->clicked.Connect([this] { Back(); });
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        if (tiles[static_cast<std::size_t>(i)].button)
            tiles[static_cast<std::size_t>(i)].button->clicked.Connect(
                [this, i] { StartLevel(i); });
    }
}

// Listens only while enabled. Refresh does nothing before the first Open, so a language change
// that early is harmless.
void ParkingMissionSelection::OnEnable() {
    languageNotice = QrxUiLocalization::LanguageChanged.Subscribe([this] { Refresh(); });
}

void ParkingMissionSelection::OnDisable() {
    languageNotice = {};
}

// The count of passed levels is also the index of the first one not passed: after 5 levels, tile 5
// is the next and gets the focus.
void ParkingMissionSelection::OpenFromMenu() {
    const int passed = ParkingTrainingProgress::CompletedMissions(CatalogSize(catalog));
    Open(passed, passed, ParkingTrainingProgress::LaunchCity, [this] { Close(); });
}

void ParkingMissionSelection::Open(int passed, int index, std::function<void(int)> onStart,
                                   std::function<void()> onExit) {
    Open(CatalogSize(catalog), passed, index, "parking.training.title",
         ParkingTrainingProgress::BestRating, std::move(onStart), std::move(onExit));
}

void ParkingMissionSelection::Open(int count, int passed, int index, std::string title,
                                   std::function<int(int)> getRating,
                                   std::function<void(int)> onStart, std::function<void()> onExit) {
    const int tileCount = static_cast<int>(tiles.size());
    // Checked before any state changes, so a refused call leaves the screen as it was. It also
    // guarantees a tile for every index below `levelCount`, which Refresh relies on.
    if (count <= 0 || tileCount < count) {
        engine::LogError("The level selector has {} tiles for {} levels.", tileCount, count);
        return;
    }
    // Opening again while open keeps the first focus; otherwise one of this screen's own tiles
    // could be remembered as the place to return to.
    if (!IsOpen()) previousFocus = engine::ui::PointerRouter::Current().Selected();
    completed = passed;
    levelCount = count;
    titleKey = std::move(title);
    bestRating = std::move(getRating);
    start = std::move(onStart);
    exit = std::move(onExit);
    Owner().SetActive(true);
    ArrangeTiles();
    Refresh();
    // Keeps the focus on an unlocked tile that exists: with 20 of 20 levels passed, index 20
    // becomes 19. `passed` must not be negative, since clamp needs an upper bound of at least 0.
    const int selected = std::clamp(index, 0, std::min(completed, count - 1));
    if (auto& button = tiles[static_cast<std::size_t>(selected)].button)
        engine::ui::PointerRouter::Current().Select(&button->Owner());
}

bool ParkingMissionSelection::IsOpen() const {
    return Owner().ActiveInHierarchy();
}

// Tests the object's own flag, not IsOpen, so it also closes a screen whose parent is hidden.
// Focus goes back only to an object that still exists and is active.
void ParkingMissionSelection::Close() {
    if (!Owner().ActiveSelf()) return;
    Owner().SetActive(false);
    engine::Object* focus = previousFocus.Get();
    if (focus && focus->ActiveInHierarchy()) engine::ui::PointerRouter::Current().Select(focus);
    previousFocus = nullptr;
}

// Doesn't hide the screen itself; that is left to the exit callback, which from the menu is Close.
void ParkingMissionSelection::Back() {
    if (exit) exit();
}

void ParkingMissionSelection::StartLevel(int index) {
    // `index <= completed` lets in the passed levels and the next one, the same rule by which
    // ShowTile unlocks tiles.
    if (index < levelCount && index <= completed && start) start(index);
}

void ParkingMissionSelection::ArrangeTiles() {
    // The layout depends only on the number of levels, so the same number again needs no work.
    if (levelCount == visibleCount) return;
    visibleCount = levelCount;
    const int tileCount = static_cast<int>(tiles.size());
    const TrainingGridLayout layout = TrainingGridLayout::For(levelCount, tileCount);
    for (int i = 0; i < tileCount; ++i) {
        LevelTile& tile = tiles[static_cast<std::size_t>(i)];
        if (!tile.button) continue;
        engine::Object& button = tile.button->Owner();
        // A row beyond the last is held to the last one. With no rows at all this gives -1, and
        // the tile stays where it is.
        const int row = std::min(layout.RowOf(i, levelCount), static_cast<int>(rows.size()) - 1);
        if (row >= 0 && rows[static_cast<std::size_t>(row)]) {
            engine::Object& target = *rows[static_cast<std::size_t>(row)];
            if (button.Parent() != &target) button.SetParent(&target, engine::Keep::LocalPose);
            // Tiles are visited in level order and each goes to the end of its row, which leaves
            // every row in that order whatever it held before.
            button.SetSiblingIndex(target.ChildCount() - 1);
        }
        button.SetActive(i < levelCount);
    }
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (rows[static_cast<std::size_t>(r)])
            rows[static_cast<std::size_t>(r)]->SetActive(r < layout.rows);
    }
    if (!grid) return;
    engine::ui::Box& box = engine::ui::Box::Of(*grid);
    // Either the rectangle kept by OnCreate comes back or the layout's anchors are used with zero
    // offsets, so that the grid fills exactly the area between them.
    if (layout.authoredRect) {
        box.SetAnchors(gridAnchorMin, gridAnchorMax);
        box.SetOffsets(gridOffsetMin, gridOffsetMax);
    } else {
        box.SetAnchors(layout.anchorMin, layout.anchorMax);
        box.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    }
}

void ParkingMissionSelection::Refresh() {
    if (!bestRating) return;
    if (header) header->SetText(QrxUiLocalization::Text(titleKey));
    int total = 0;
    for (int i = 0; i < levelCount; ++i) ShowTile(tiles[static_cast<std::size_t>(i)], i, total);
    if (starTotal) starTotal->SetText(StarTotal(total, levelCount));
}

// Adds the level's rating to `total`, locked or not, so Refresh gets the sum in the same pass that
// draws the tiles.
void ParkingMissionSelection::ShowTile(LevelTile& tile, int index, int& total) {
    const bool locked = index > completed;
    const bool next = index == completed;
    if (tile.number) {
        tile.number->SetText(std::to_string(index + 1));
        tile.number->Owner().SetActive(!locked);
        tile.number->color = next ? Theme::OnAccent : Theme::Text;
        tile.number->MarkDirty();
    }
    if (tile.background) {
        tile.background->color = next ? Theme::Accent : tileColor;
        tile.background->MarkDirty();
    }
    if (tile.locked) tile.locked->SetActive(locked);
    if (tile.button) tile.button->interactable = !locked;
    const int stars = bestRating(index);
    for (int s = 0; s < static_cast<int>(tile.stars.size()); ++s) {
        engine::ui::Image* star = tile.stars[static_cast<std::size_t>(s)].Get();
        if (!star) continue;
        star->SetEnabled(!locked);
        const bool earned = s < stars;
        // The next tile's background has the accent colour, in which earned stars would vanish, so
        // its stars use a pair of colours of their own.
        if (next) {
            star->color = earned ? Theme::OnAccent : NextStar;
        } else {
            star->color = earned ? Theme::Accent : Theme::Track;
        }
        star->MarkDirty();
    }
    total += stars;
}

}  // namespace Tarmavion
