#pragma once

#include <string>
#include <vector>

namespace Tarmavion {

/// The parking levels' names and time limits, one mission a level in level order.
class ParkingMissionCatalog {
public:
    struct Mission {
        std::string titleKey;  ///< phrase of the level's name
        int timeLimit = 60;    ///< whole seconds
    };

    std::vector<Mission> missions;

    int Count() const { return static_cast<int>(missions.size()); }
    const Mission& operator[](int index) const {
        return missions.at(static_cast<std::size_t>(index));
    }
};

}  // namespace Tarmavion
