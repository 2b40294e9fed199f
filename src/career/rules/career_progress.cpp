/*
 * Turns the career record into JSON text and back. Loading starts from a default record,
 * overwrites the members found in the text and accepts the result only when its version is the
 * current one; otherwise a fresh record takes its place. A value of the wrong type throws and
 * LoadProgress catches it, so one bad member costs the whole record rather than leaving it half
 * read. The member names in Parse and WriteProgress must match.
 */
#include "career/rules/career_progress.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"

namespace Tarmavion::Career {
namespace {

using Ordered = nlohmann::ordered_json;
using nlohmann::json;

// Leaves the field's default in place when the member is absent, so text without some member still
// loads. Null is accepted for strings alone, as empty; for the other types it throws.
template <class T>
void ReadMember(const json& object, const char* name, T& field) {
    const auto found = object.find(name);
    if (found == object.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_null()) return field.clear();
        if (!found->is_string()) throw std::invalid_argument(name);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) throw std::invalid_argument(name);
    } else if constexpr (std::is_same_v<T, int>) {
        // The range is tested as a double before the conversion to int: 3e9 is refused, as it lies
        // above INT_MAX, while 2.7 passes and is cut to 2.
        const bool fits = found->is_number() && found->get<double>() >= INT_MIN &&
                          found->get<double>() <= INT_MAX;
        if (!fits) throw std::invalid_argument(name);
    } else {
        if (!found->is_number()) throw std::invalid_argument(name);
    }
    field = found->get<T>();
}

/// Nothing for text that holds no record, such as "null".
std::optional<CareerProgress> Parse(std::string_view text) {
    const json object = json::parse(text, nullptr, true);
    if (object.is_null()) return std::nullopt;
    if (!object.is_object()) throw std::invalid_argument("not an object");
    CareerProgress p;
    ReadMember(object, "version", p.version);
    ReadMember(object, "introduced", p.introduced);
    ReadMember(object, "suspended", p.suspended);
    ReadMember(object, "openingCompleted", p.openingCompleted);
    ReadMember(object, "missionId", p.missionId);
    ReadMember(object, "stepId", p.stepId);
    ReadMember(object, "dialogueNode", p.dialogueNode);
    ReadMember(object, "vehicleChoice", p.vehicleChoice);
    ReadMember(object, "deliveryId", p.deliveryId);
    ReadMember(object, "taxiPickupId", p.taxiPickupId);
    ReadMember(object, "taxiDropoffId", p.taxiDropoffId);
    ReadMember(object, "jobsCompleted", p.jobsCompleted);
    ReadMember(object, "rewardCoins", p.rewardCoins);
    ReadMember(object, "rewardPending", p.rewardPending);
    ReadMember(object, "parkingDistance", p.parkingDistance);
    ReadMember(object, "parkingSeconds", p.parkingSeconds);
    ReadMember(object, "parkingHits", p.parkingHits);
    ReadMember(object, "parkingImpact", p.parkingImpact);
    return p;
}

// Both kinds of player get introduced set, which is what makes CareerSave::Read store the fresh
// record at once when the store was empty.
CareerProgress Fresh(bool returningPlayer) {
    CareerProgress fresh;
    fresh.introduced = true;
    fresh.openingCompleted = returningPlayer;
    fresh.suspended = !returningPlayer;
    return fresh;
}

}  // namespace

std::string WriteProgress(const CareerProgress& p) {
    // Keeps members in the order they are assigned; plain json would sort them by name.
    Ordered object;
    object["version"] = p.version;
    object["introduced"] = p.introduced;
    object["suspended"] = p.suspended;
    object["openingCompleted"] = p.openingCompleted;
    object["missionId"] = p.missionId;
    object["stepId"] = p.stepId;
    object["dialogueNode"] = p.dialogueNode;
    object["vehicleChoice"] = p.vehicleChoice;
    object["deliveryId"] = p.deliveryId;
    object["taxiPickupId"] = p.taxiPickupId;
    object["taxiDropoffId"] = p.taxiDropoffId;
    object["jobsCompleted"] = p.jobsCompleted;
    object["rewardCoins"] = p.rewardCoins;
    object["rewardPending"] = p.rewardPending;
    object["parkingDistance"] = p.parkingDistance;
    object["parkingSeconds"] = p.parkingSeconds;
    object["parkingHits"] = p.parkingHits;
    object["parkingImpact"] = p.parkingImpact;
    // Invalid UTF-8 in a string is replaced instead of making dump throw, so such a string does
    // not stop a save.
    return object.dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

CareerProgress LoadProgress(std::string_view json, bool returningPlayer) {
    std::optional<CareerProgress> parsed;
    if (!json.empty()) {
        try {
            parsed = Parse(json);
        } catch (const std::exception&) {
            engine::LogWarning("Career save could not be read; starting a fresh career.");
        }
    }

    CareerProgress progress;
    // Text without a version member passes here, since the field's default is the current version.
    if (parsed && parsed->version == CareerProgress::CurrentVersion) {
        progress = std::move(*parsed);
        // An opening left unfinished by a returning player waits for the player to resume it.
        if (returningPlayer && !progress.openingCompleted && !progress.rewardPending) {
            progress.introduced = true;
            progress.suspended = true;
        }
    } else {
        progress = Fresh(returningPlayer);
    }
    // Applies to parsed and fresh records alike; a stored count of -3 becomes 0.
    progress.jobsCompleted = std::max(progress.jobsCompleted, 0);
    return progress;
}

}  // namespace Tarmavion::Career
