#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/places/career_location.h"
#include "career/places/career_sprint_gate.h"
#include "career/rules/city_sprint_run.h"
#include "player_data/document/user_data_document.h"

namespace Tarmavion::Career {

/// The career's two activities in the city: the timed sprint through the gates and the hunt for
/// hidden part caches, with their records in the player's data.
class CareerCityActivities {
public:
    enum class Mode { None = 0, Sprint = 1, Cache = 2 };

    static constexpr int SprintCoins = 9000;
    static constexpr int CacheCoins = 2500;
    static constexpr std::string_view Record = "city.sprint.central.v2.best-ms";
    static constexpr std::string_view PreviousRecord = "city.sprint.central.v1.best-ms";
    static constexpr std::string_view CachePrefix = "city.cache.v1.";
    static constexpr std::array<std::string_view, 3> CacheIds = {"parts.south", "parts.market",
                                                                 "parts.river"};

    using Locations = std::map<std::string, engine::Ref<CareerLocation>, std::less<>>;
    CareerCityActivities(const Locations& locations,
                         const std::vector<engine::Ref<CareerSprintGate>>& gates);

    Mode Active() const { return active; }
    bool HasRoute() const { return hasRoute; }
    int CacheCount() const { return static_cast<int>(caches.size()); }
    CareerLocation* Cache() const { return cache.Get(); }
    const CitySprintRun* Sprint() const { return sprint ? &*sprint : nullptr; }
    CareerSprintGate* CurrentGate() const;
    engine::Object* SprintTarget() const;

    bool BeginSprint();
    /// Chooses the unfound cache nearest to `from`; false when all are found.
    bool BeginCache(const QRX::UserData::UserDataPrivateData& data, engine::Vec3 from);
    CitySprintRun::Result TickSprint(double now, engine::Object* car, bool driving,
                                     bool controlsAvailable);
    int FoundCaches(const QRX::UserData::UserDataPrivateData& data) const;
    /// Pays for the chosen cache once; gives the coins credited.
    int ClaimCache(QRX::UserData::UserDataPrivateData& data);
    /// Stores a finished sprint's time when it is the best; pays only for the first finish ever.
    int SaveSprint(QRX::UserData::UserDataPrivateData& data, bool& newRecord);
    static int BestMilliseconds(const QRX::UserData::UserDataPrivateData& data);
    static bool HasCache(const QRX::UserData::UserDataPrivateData& data, std::string_view id);
    void Clear();

private:
    void ShowGate(CareerSprintGate* gate);

    std::vector<engine::Ref<CareerSprintGate>> route;
    std::vector<engine::Ref<CareerLocation>> caches;
    bool hasRoute = false;
    Mode active = Mode::None;
    engine::Ref<CareerLocation> cache;
    std::optional<CitySprintRun> sprint;
    engine::Ref<engine::Object> sprintCar;
    engine::Vec3 lastCarPosition{0.0f};
    double lastCarSample = 0.0;
    bool hasCarSample = false;
    engine::Ref<engine::Object> visibleGate;
};

/// Adds coins without saving; gives what was credited.
int CreditCoins(QRX::UserData::UserDataPrivateData& data, int amount);

}  // namespace Tarmavion::Career
