/*
 * Loads the daily and weekly schedules from the quest file on first use and hands out references
 * to that single copy. Reading goes from schedule to slot to quest to kind. The constructors of
 * the rule types check the values, and their exceptions are caught here and reported through the
 * sheet being read.
 */
#include "player_data/progression/rules/quest_catalog.h"

#include <stdexcept>

#include "engine/core/sheet.h"

// Each period a board offers one quest of each slot, picked by its place in the slot: the file's
// order is part of what players have today, and the ids mark their progress in the save.

namespace Tarmavion::Progression::QuestCatalog {
namespace {

using enum QuestKind;
using engine::Sheet;

constexpr const char* Asset = "progression/quests.json";

// Compares with `NameOf`, so the file must spell a kind exactly as the enum does. Nothing follows
// `Fail`, which therefore must not return.
QuestKind ReadKind(const Sheet& sheet) {
    const auto name = sheet.As<std::string>();
    for (int i = 0; i < QuestKindCount; ++i) {
        if (NameOf(static_cast<QuestKind>(i)) == name) return static_cast<QuestKind>(i);
    }
    sheet.Fail("is no kind of quest");
}

QuestDefinition ReadQuest(const Sheet& sheet) {
    try {
        return {sheet.Require<std::string>("id"), ReadKind(sheet["kind"]),
                sheet.Require<int>("target"), sheet.Require<int>("coins"),
                sheet.Require<int>("xp")};
    } catch (const std::logic_error&) {
        // An empty id throws `invalid_argument` and a bad target `out_of_range`; both derive from
        // `logic_error`.
        sheet.Fail("needs an id and a target above 0");
    }
}

struct Catalogue {
    QuestSchedule daily;
    QuestSchedule weekly;
};

const Catalogue& Loaded() {
    // Built by the first call and kept until the program ends. If loading throws, the next call
    // tries again.
    static const Catalogue catalogue = [] {
        const Sheet sheet = Sheet::Load(Asset);
        return Catalogue{ReadSchedule(sheet["daily"], "daily"),
                         ReadSchedule(sheet["weekly"], "weekly")};
    }();
    return catalogue;
}

}  // namespace

QuestSchedule ReadSchedule(const Sheet& sheet, std::string id) {
    const Sheet bonus = sheet["bonus"];
    std::vector<QuestSchedule::Slot> slots;
    for (const Sheet& slot : sheet["slots"].Items()) {
        QuestSchedule::Slot& quests = slots.emplace_back();
        for (const Sheet& quest : slot.Items()) quests.push_back(ReadQuest(quest));
    }
    try {
        return {std::move(id), QuestReward(bonus.Require<int>("coins"), bonus.Require<int>("xp")),
                std::move(slots)};
    } catch (const std::invalid_argument&) {
        sheet["slots"].Fail("needs slots, each with a quest");
    }
}

const QuestSchedule& Daily() {
    return Loaded().daily;
}

const QuestSchedule& Weekly() {
    return Loaded().weekly;
}

bool NeedsCareer(QuestKind kind) {
    // A kind not listed here counts as free of the career, so a new career kind has to be added.
    return kind == CareerJobs || kind == TaxiRides || kind == Deliveries || kind == ParkingJobs ||
           kind == CitySprints;
}

}  // namespace Tarmavion::Progression::QuestCatalog
