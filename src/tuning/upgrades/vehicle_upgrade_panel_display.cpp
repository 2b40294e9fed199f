/*
 * Brings the upgrade panel's widgets into line with the profile, the wallet and the current
 * selection. Refresh is the way in: it has the upgrade record repaired, reads the owned and
 * installed stage of the shown part, and hands them to the category, stage, action, reward and
 * statistics passes. Those passes share part, selectedLevel and rewardPending and change none of
 * them. Nearly every text, colour, fill and visibility goes through small helpers that skip a
 * missing widget and leave an unchanged value alone, so refreshing again costs little.
 */
#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/core/text_format.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"
#include "localization/ui_localization.h"
#include "player_data/user_data_service.h"
#include "player_data/wallet.h"
#include "shell/tuning_ui_theme.h"
#include "tuning/icons/vehicle_upgrade_icon.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"
#include "tuning/upgrades/vehicle_upgrade_panel.h"
#include "tuning/upgrades/vehicle_upgrade_progress.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;
using QRX::Localization::QrxUiLocalization;
using QRX::UserData::UserDataService;

namespace Tarmavion {
namespace {

using Theme = TuningUiTheme;

// Stands in for progress and statistics while the profile, the vehicle or its factory template is
// missing.
constexpr std::string_view Dash = "—";
// The order must follow VehicleUpgradePart, since RefreshCategories uses one index both to look up
// a key here and to choose the part's icon.
constexpr std::string_view Keys[] = {"engine", "ecu",   "turbo",     "intake",
                                     "brakes", "tires", "suspension"};
// Indexed by the numeric value of Stat, so the two must keep the same order.
constexpr std::string_view StatKeys[] = {"upgrades.max_speed", "upgrades.engine", "upgrades.brakes",
                                         "upgrades.control"};

/// Halves go to the even neighbour, as on every screen of the garage.
std::string Whole(double value, std::string_view pattern = "0") {
    // A value of 2.5 is shown as 2, and 3.5 as 4.
    return FormatNumber(RoundHalfEven(value), pattern);
}

void Write(const Ref<ui::Label>& label, std::string_view text) {
    if (label && label->Text() != text) label->SetText(text);
}

void Paint(ui::Graphic* graphic, Color color) {
    if (graphic && graphic->color != color) graphic->color = color;
}

void Show(const Ref<Object>& object, bool on) {
    if (object && object->ActiveSelf() != on) object->SetActive(on);
}

void SetFill(const Ref<ui::Image>& bar, float amount) {
    if (bar && !Approximately(bar->fillAmount, amount)) bar->fillAmount = amount;
}

std::string Coins(std::int64_t amount) {
    return FormatNumber(amount, "N0") + " " + QrxUiLocalization::CurrencyIcon;
}

// The wording of one part's effect: a localization key and the percentage that a single stage
// adds. These figures are only displayed. The car's real gains are the factors in
// VehicleUpgradeTuning::Calculate, so a change there has to be repeated here: 7.5 for the engine
// matches 0.075 in the torque sum.
struct Effects {
    std::string_view phrase;
    float percentPerStage;
};

Effects EffectOf(int part) {
    switch (static_cast<VehicleUpgradePart>(part)) {
        case VehicleUpgradePart::Engine: return {"performance.torque", 7.5f};
        case VehicleUpgradePart::Ecu: return {"performance.torque", 2.5f};
        case VehicleUpgradePart::Turbo: return {"performance.torque", 6.5f};
        case VehicleUpgradePart::IntakeExhaust: return {"performance.torque", 2.5f};
        case VehicleUpgradePart::Brakes: return {"upgrades.braking", 12.0f};
        case VehicleUpgradePart::Tires: return {"upgrades.grip", 4.5f};
        case VehicleUpgradePart::Suspension: return {"upgrades.damping", 7.0f};
    }
    // Reached only by a number that names none of the parts above.
    return {"performance.torque", 7.0f};
}

}  // namespace

// The gain grows in a straight line with the stage and is always counted from stock, not from the
// stage before: engine stage 3 gives 7.5 * 3, a gain of 22.5 percent.
std::string VehicleUpgradePanel::Effect(int part, int stage) {
    if (stage == 0) return QrxUiLocalization::Text("upgrades.factory");
    const Effects effect = EffectOf(part);
    const std::string name = QrxUiLocalization::Text(effect.phrase);
    // The list needs a name of its own, because its backing array lives only as long as the list
    // and the call below reads it through a pointer.
    const std::initializer_list<FormatArgument> arguments{
        name, effect.percentPerStage * static_cast<float>(stage)};
    // The one number of the shop in the reader's own decimal mark: "+7,5%" in Russian.
    return FormatCompositeList("{0} +{1:0.#}%", {arguments.begin(), arguments.size()},
                               QrxUiLocalization::Numbers());
}

// The passes below dereference profile and factory only after this holds, so a new use of either
// belongs behind the same test.
bool VehicleUpgradePanel::Ready() const {
    return profile && vehicle && factory;
}

std::string VehicleUpgradePanel::StageName(int stage) const {
    return stage == 0 ? QrxUiLocalization::Text("upgrades.stock")
                      : QrxUiLocalization::Format("upgrades.stage", stage);
}

void VehicleUpgradePanel::Refresh() {
    const bool ready = Ready();
    // The repair comes before the two reads below, so that every pass works from the same
    // corrected stages. When the panel is not ready, both count as 0, which is stock.
    if (ready) profile->tuning.upgrades.Sanitize();
    const int owned = ready ? profile->tuning.upgrades.owned[part] : 0;
    const int installed = ready ? profile->tuning.upgrades.installed[part] : 0;
    Write(balance,
          FormatNumber(Garage::GarageVehicleAccess::Balance(UserDataService::Current().privateData),
                       "N0"));
    RefreshCategories();
    RefreshStages(owned, installed);
    RefreshAction(owned, installed);
    RefreshReward(owned);
    RefreshStats();
}

void VehicleUpgradePanel::RefreshCategories() {
    const bool ready = Ready();
    for (int i = 0; i < std::ssize(categories); ++i) {
        const Category& category = categories[i];
        const bool chosen = i == part;
        Write(category.label, QrxUiLocalization::Text(fmt::format("upgrades.{}", Keys[i % 7])));
        Write(category.progress,
              ready ? fmt::format("{} / {}", profile->tuning.upgrades.installed[i], 5) : Dash);
        Theme::Select(category.button.Get(), category.label.Get(), chosen);
        const Color ink = chosen ? Theme::OnAccent : Theme::Muted;
        Paint(category.progress.Get(), ink);
        if (category.icon) {
            category.icon->SetPart(static_cast<VehicleUpgradePart>(i));
            Paint(category.icon.Get(), ink);
        }
        // While a reward is pending, neither these buttons nor the stage buttons respond, so the
        // player cannot use them to move the selection away from the stage being earned.
        if (category.button) category.button->interactable = ready && !rewardPending;
    }
}

void VehicleUpgradePanel::RefreshStages(int owned, int installed) {
    const bool ready = Ready();
    const int next = owned + 1;
    for (int s = 0; s < std::ssize(stages); ++s) {
        const Stage& stage = stages[s];
        // With stage 2 owned, stages 0 to 2 can be fitted, 3 is the one for sale, and 4 and up are
        // locked.
        const bool locked = s > next;
        Write(stage.title, StageName(s));
        const Color ink = locked ? Theme::Muted : Theme::Text;
        Paint(stage.title.Get(), ink);
        Paint(stage.price.Get(), ink);
        if (stage.icon) {
            stage.icon->SetPart(static_cast<VehicleUpgradePart>(part));
            // The icon itself never shows a lock here; the muted ink, the card's colour and the
            // status mark tell it instead.
            stage.icon->SetLocked(false);
            Paint(stage.icon.Get(), ink);
        }
        if (stage.button)
            Paint(stage.button->targetGraphic.Get(), locked ? LockedCard : Theme::Control);
        Show(stage.outline, s == selectedLevel);
        // The installed mark is tested first and wins over the lock. A stage that is neither gets
        // an empty status.
        Write(stage.status, s == installed ? InstalledIcon : locked ? LockedIcon : "");
        Paint(stage.status.Get(), s == installed ? Improvement : Theme::Muted);
        // A stage not yet owned shows its price, an owned one what it does. The nobr tags keep the
        // amount and the currency icon on one line.
        Write(stage.price,
              s > owned ? "<nobr>" + Coins(VehicleUpgradeProgress::Price(part, s)) + "</nobr>"
                        : Effect(part, s));
        // Locked stages stay selectable on purpose of the flow: choosing one lets RefreshReward
        // name the stage that must come first.
        if (stage.button) stage.button->interactable = ready && !rewardPending;
    }
}

// Chooses the main button's text and state from the selected stage. With stage 2 owned and stage 1
// installed, selecting 1 reads as installed, 0 or 2 offers fitting, 3 offers buying, and 4 shows
// the lock.
void VehicleUpgradePanel::RefreshAction(int owned, int installed) {
    const int next = owned + 1, sel = selectedLevel;
    const std::int64_t coins =
        Garage::GarageVehicleAccess::Balance(UserDataService::Current().privateData);
    const int price = VehicleUpgradeProgress::Price(part, sel);
    if (action) {
        // These tests mirror VehicleUpgradeProgress::Fit: an owned stage costs nothing, and the
        // next one needs enough coins. Change both together, or the button will offer what Fit
        // refuses.
        action->interactable = Ready() && !rewardPending && sel != installed &&
                               (sel <= owned || (sel == next && coins >= price));
    }
    std::string label;
    if (sel == installed) {
        label = InstalledAction;
    } else if (sel > next) {
        label = LockedIcon;
    } else {
        label = QrxUiLocalization::Text(sel > owned ? "upgrades.buy" : "upgrades.fit");
    }
    // The price is added even when the coins do not reach, so a disabled button still shows what
    // is needed.
    if (sel == next) label += "  ·  " + Coins(price);
    Write(actionLabel, label);
}

void VehicleUpgradePanel::RefreshReward(int owned) {
    const bool ready = Ready();
    const int next = owned + 1, sel = selectedLevel;
    // Stage 5 is the last with a price. Once it is owned, next becomes 6 and there is nothing left
    // to earn.
    const bool shown = ready && sel == next && sel < 6;
    if (rewardAction) {
        Show(Ref<Object>(rewardAction->Owner()), shown);
        rewardAction->interactable = shown && !rewardPending;
    }
    // The profile may be read here because shown already implies that the panel is ready.
    const int watched =
        shown ? VehicleUpgradeProgress::RewardProgress(&profile->tuning.upgrades, part, sel) : 0;
    Write(rewardLabel, QrxUiLocalization::Format("upgrades.reward", watched, 2));

    const bool beyond = ready && sel > next;
    // One label serves two messages. They cannot compete, as a reward is offered only for the next
    // stage and the hint about the previous one appears only beyond it. Without beyond, told also
    // guarantees that the message key is set.
    const bool told = (rewardAction && shown && rewardMessageKey) || beyond;
    if (requirement) {
        Show(Ref<Object>(requirement->Owner()), told);
        if (beyond)
            Write(requirement, QrxUiLocalization::Format("upgrades.previous", StageName(sel - 1)));
        else if (told)
            Write(requirement, QrxUiLocalization::Text(*rewardMessageKey));
    }
}

void VehicleUpgradePanel::RefreshStats() {
    std::optional<Stats> now, preview;
    float scale = 1.0f;
    if (Ready()) {
        // A copy, because the selected stage is tried on below and Calculate repairs the record it
        // receives; the profile must not see either.
        auto record = profile->tuning.upgrades;
        now = VehicleUpgradeTuning::Calculate(*factory, record);
        // Owned is raised along with installed so that the trial record does not claim a stage it
        // lacks. With 2 owned and 4 selected both become 4; with 4 owned and 1 selected, owned
        // stays 4.
        record.owned[part] = std::max(record.owned[part], selectedLevel);
        record.installed[part] = selectedLevel;
        preview = VehicleUpgradeTuning::Calculate(*factory, record);
        // Taken from the live car and applied to both speeds, so the gearbox's effect does not
        // pass for a gain of the stage.
        scale = VehiclePerformanceTuning::GearboxSpeedScale(vehicle.Get(), factory);
    }
    const auto figure = [&](Stat stat, const Stats& stats) {
        switch (stat) {
            case Stat::Speed: return stats.SpeedLimit * scale;
            case Stat::Engine: return stats.Torque;
            case Stat::Brakes: return stats.BrakeTorque;
            // Stock grip and damper are both 1, which gives 100 percent. Two stages each of tires
            // and suspension give 1.09 + 1.14 - 1, or 123 percent.
            case Stat::Control: return (stats.Grip + stats.Damper - 1.0f) * 100.0f;
        }
        return 0.0f;
    };
    const auto unit = [](Stat stat) {
        switch (stat) {
            case Stat::Speed: return QrxUiLocalization::Text("units.speed");
            case Stat::Engine:
            case Stat::Brakes: return QrxUiLocalization::Text("units.torque");
            case Stat::Control: break;
        }
        return std::string("%");
    };

    for (const StatRow& row : statsRows) {
        Write(row.label, QrxUiLocalization::Text(StatKeys[static_cast<int>(row.stat)]));
        if (!now) {
            Write(row.value, Dash);
            SetFill(row.fill, 0.0f);
            if (row.previewFill) Show(Ref<Object>(row.previewFill->Owner()), false);
            continue;
        }
        const float a0 = figure(row.stat, *now), b0 = figure(row.stat, *preview);
        std::string text = Whole(a0) + " " + unit(row.stat);
        const float difference = b0 - a0;
        // A change of 0.1 or less is treated as none and gets no bracketed figure.
        if (std::abs(difference) > 0.1f) {
            const bool gain = difference > 0.0f;
            // Only a gain needs a sign added; a loss already carries its minus.
            text += fmt::format(" <color={}>({}{})</color>", gain ? "#8CCF84" : "#E09480",
                                gain ? "+" : "", Whole(difference));
        }
        Write(row.value, text);

        // The floor of 1 keeps the divisions below away from zero.
        const float most = std::max(1.0f, maximumStats ? figure(row.stat, *maximumStats) : 1.0f);
        const float a = Clamp01(a0 / most), b = Clamp01(b0 / most);
        // The main bar ends at the smaller value and the preview at the larger, so the stretch
        // between them is the change. Going from 0.4 to 0.55 or back draws the same lengths, and
        // only the preview's colour tells a gain from a loss.
        SetFill(row.fill, std::min(a, b));
        if (row.previewFill) {
            const bool differs = std::abs(a - b) > 0.0001f;
            Show(Ref<Object>(row.previewFill->Owner()), differs);
            SetFill(row.previewFill, std::max(a, b));
            Paint(row.previewFill.Get(), a <= b ? Improvement : Reduction);
        }
    }
}

}  // namespace Tarmavion
