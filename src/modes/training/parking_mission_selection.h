#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

class ParkingMissionCatalog;

/// Shows the stars earned in parking training: "12 / 60".
class ParkingModeProgress final : public engine::Component {
public:
    std::shared_ptr<const ParkingMissionCatalog> catalog;
    engine::Ref<engine::ui::Label> stars;

private:
    void OnEnable() override;
};

/// The panel on which the player picks a training level: numbered tiles in rows of up to five,
/// each with its best stars or a lock, and the stars earned in all. A level opens once every
/// earlier one is completed.
class ParkingMissionSelection final : public engine::Component,
                                      public QRX::Localization::IQrxLocalizationOwner {
public:
    static constexpr int MissionsPerStage = 5;
    /// An unlit star on the tile of the level to play next.
    static constexpr engine::Color NextStar{0.0f, 0.0f, 0.0f, 0.22f};

    struct LevelTile {
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Image> background;
        std::vector<engine::Ref<engine::ui::Image>> stars;
        engine::Ref<engine::Object> locked;
        engine::Ref<engine::ui::Label> number;
    };

    std::shared_ptr<const ParkingMissionCatalog> catalog;
    engine::Ref<engine::ui::Button> back;
    engine::Ref<engine::ui::Label> header, starTotal;
    /// In level order; the grid is two levels above a tile's button, its rows one.
    std::vector<LevelTile> tiles;
    engine::Color tileColor = engine::Color::Bytes(28, 29, 33, 255);

    /// Parking training from the main menu: the next level preselected, a tile launches it.
    void OpenFromMenu();
    /// Parking training's levels, from inside the mode.
    void Open(int passed, int index, std::function<void(int)> onStart,
              std::function<void()> onExit);
    /// Any training's levels, with its own count, title and ratings.
    void Open(int count, int passed, int index, std::string title,
              std::function<int(int)> getRating, std::function<void(int)> onStart,
              std::function<void()> onExit);
    void Close();
    bool IsOpen() const;

    int Completed() const { return completed; }
    int LevelCount() const { return levelCount; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Back();
    void StartLevel(int index);
    void ArrangeTiles();
    void Refresh();
    void ShowTile(LevelTile& tile, int index, int& total);

    std::function<void(int)> start;
    std::function<void()> exit;
    std::function<int(int)> bestRating;
    engine::Ref<engine::Object> previousFocus;
    std::string titleKey;
    int completed = 0;
    int levelCount = 0;
    int visibleCount = 0;
    engine::Ref<engine::Object> grid;
    std::vector<engine::Ref<engine::Object>> rows;
    engine::Vec2 gridAnchorMin{0.0f}, gridAnchorMax{1.0f};
    engine::Vec2 gridOffsetMin{0.0f}, gridOffsetMax{0.0f};
    engine::Subscription languageNotice;
};

}  // namespace Tarmavion
