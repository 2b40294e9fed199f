/*
 * Runs one activity at a time, a timed sprint through gates or a search for a cache, and writes
 * the results into the player data it is handed. A Begin call works only while no mode is active;
 * TickSprint then feeds the car's movement to the run, and SaveSprint or ClaimCache records the
 * result and pays. Neither of these ends the mode, so Clear must come before another activity can
 * begin.
 */
#include "career/places/career_city_activities.h"

#include <limits>

#include "player_data/document/user_data_values.h"
#include "player_data/wallet.h"

namespace Tarmavion::Career {

using namespace engine;
using QRX::UserData::UserDataPrivateData;

int CreditCoins(UserDataPrivateData& data, int amount) {
    return TrainingLevelRewards::Credit(data, amount);
}

CareerCityActivities::CareerCityActivities(const Locations& locations,
                                           const std::vector<Ref<CareerSprintGate>>& gates)
    : route(gates) {
    hasRoute = route.size() > 1;
    const Object* before = nullptr;
    for (const Ref<CareerSprintGate>& gate : route) {
        if (!gate) {
            // A missing gate spoils the route, but the loop goes on so that the remaining gates
            // are still hidden.
            hasRoute = false;
            continue;
        }
        gate->Owner().SetActive(false);
        const Vec3 position = gate->Owner().Position();
        // Neighbouring gates must stand at least 35 m apart (35 squared is 1225); a gap of 30 m
        // gives 900 and turns the sprint off.
        if (before && DistanceSquared(position, before->Position()) < 1225.0f) hasRoute = false;
        before = &gate->Owner();
    }
    for (const std::string_view id : CacheIds) {
        const auto found = locations.find(id);
        if (found != locations.end() && found->second) caches.push_back(found->second);
    }
}

CareerSprintGate* CareerCityActivities::CurrentGate() const {
    if (!sprint || sprint->Ended()) return nullptr;
    const int next = sprint->NextPoint();
    return next < static_cast<int>(route.size()) ? route[next].Get() : nullptr;
}

Object* CareerCityActivities::SprintTarget() const {
    CareerSprintGate* gate = CurrentGate();
    return gate ? &gate->Owner() : nullptr;
}

bool CareerCityActivities::BeginSprint() {
    if (!hasRoute || active != Mode::None) return false;
    for (const Ref<CareerSprintGate>& gate : route) {
        if (!gate) return false;
    }
    sprint.emplace(static_cast<int>(route.size()));
    active = Mode::Sprint;
    ShowGate(route.front().Get());
    return true;
}

bool CareerCityActivities::BeginCache(const UserDataPrivateData& data, Vec3 from) {
    if (active != Mode::None) return false;
    CareerLocation* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const Ref<CareerLocation>& place : caches) {
        if (!place || HasCache(data, place->id)) continue;
        const float distance = DistanceSquared(place->Position(), from);
        // The strict comparison lets the earlier entry of CacheIds win a tie.
        if (distance < nearestDistance) {
            nearest = place.Get();
            nearestDistance = distance;
        }
    }
    if (!nearest) return false;
    cache = *nearest;
    active = Mode::Cache;
    return true;
}

CitySprintRun::Result CareerCityActivities::TickSprint(double now, Object* car, bool driving,
                                                       bool controlsAvailable) {
    using Result = CitySprintRun::Result;
    if (!sprint) return Result::Unchanged;
    CareerSprintGate* gate = CurrentGate();
    if (!gate) return Result::Interrupted;

    const bool withCar = driving && car;
    const Vec3 current = withCar ? car->Position() : Vec3(0.0f);
    // A movement needs two samples of the same car, so the first tick, or the first after the
    // controls were unavailable, only records a position and cannot pass a gate.
    const bool sameCar = withCar && sprintCar.Get() == car && hasCarSample;
    const double since = std::max(0.0, now - lastCarSample);
    // A step longer than 105 m/s allows, plus 22 m of slack, counts as a jump: after 0.1 s the
    // limit is 32.5 m.
    const bool jump =
        sameCar && Distance(current, lastCarPosition) > static_cast<float>(since * 105.0 + 22.0);
    // Until the run has started the player may change or leave the car freely; afterwards either
    // one interrupts it. Here sprintCar still holds the car of the previous tick.
    const bool interrupted =
        sprint->Started() && (jump || !driving || !withCar || sprintCar.Get() != car);
    const bool reached =
        sameCar && !jump && controlsAvailable && gate->Crossed(lastCarPosition, current);
    const Result result = sprint->Tick(now, reached, interrupted);

    sprintCar = withCar ? Ref<Object>(*car) : Ref<Object>();
    lastCarPosition = current;
    lastCarSample = now;
    hasCarSample = withCar && controlsAvailable;
    // The run has already advanced, so CurrentGate gives the new gate, or null once it has ended,
    // which hides the last one.
    if (result != Result::Unchanged) ShowGate(CurrentGate());
    return result;
}

bool CareerCityActivities::HasCache(const UserDataPrivateData& data, std::string_view id) {
    return QRX::UserData::ValueAt(data.flags, std::string(CachePrefix) + std::string(id))
        .value_or(false);
}

int CareerCityActivities::FoundCaches(const UserDataPrivateData& data) const {
    int found = 0;
    for (const Ref<CareerLocation>& place : caches) {
        if (place && HasCache(data, place->id)) ++found;
    }
    return found;
}

int CareerCityActivities::ClaimCache(UserDataPrivateData& data) {
    CareerLocation* chosen = cache.Get();
    if (active != Mode::Cache || !chosen || HasCache(data, chosen->id)) return 0;
    data.flags[std::string(CachePrefix) + chosen->id] = true;
    return CreditCoins(data, CacheCoins);
}

int CareerCityActivities::BestMilliseconds(const UserDataPrivateData& data) {
    return std::max(0, QRX::UserData::ValueAt(data.progression, Record).value_or(0));
}

int CareerCityActivities::SaveSprint(UserDataPrivateData& data, bool& newRecord) {
    newRecord = false;
    if (active != Mode::Sprint || !sprint || sprint->FinishMilliseconds() <= 0) return 0;
    const int finish = sprint->FinishMilliseconds();
    // Read before the record is overwritten, since both the comparison and the pay depend on the
    // old time; 0 means none. With 90000 stored, a finish of 85000 is a new record but pays
    // nothing.
    const int best = BestMilliseconds(data);
    newRecord = best <= 0 || finish < best;
    if (newRecord) data.progression[std::string(Record)] = finish;
    // A time under the earlier key blocks the first-finish pay, though it is not compared with the
    // new time.
    const bool everFinished =
        QRX::UserData::ValueAt(data.progression, PreviousRecord).value_or(0) > 0;
    return best <= 0 && !everFinished ? CreditCoins(data, SprintCoins) : 0;
}

void CareerCityActivities::Clear() {
    active = Mode::None;
    sprint.reset();
    sprintCar = {};
    hasCarSample = false;
    ShowGate(nullptr);
    cache = {};
}

void CareerCityActivities::ShowGate(CareerSprintGate* gate) {
    Object* shown = visibleGate.Get();
    Object* next = gate ? &gate->Owner() : nullptr;
    if (shown && shown != next) shown->SetActive(false);
    if (next) next->SetActive(true);
    visibleGate = next ? Ref<Object>(*next) : Ref<Object>();
}

}  // namespace Tarmavion::Career
