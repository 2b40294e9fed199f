#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Career {

/// What the modes below the career may ask of the running career director, which stands above
/// them. The director registers itself here while it runs.
class CareerDirectorLink {
public:
    virtual ~CareerDirectorLink() = default;

    /// The registered director, or null.
    static CareerDirectorLink* Instance();

    /// The career places the player and the first car itself.
    virtual bool OwnsInitialSpawn() const = 0;
    /// Free roam may offer a challenge.
    virtual bool AllowsFreeRoamChallenge() const = 0;
    /// The car the career has lent for a mission, which is not the player's own.
    virtual engine::Object* LoanVehicle() const = 0;
    /// A parking job is being timed.
    virtual bool ParkingIsRunning() const = 0;

protected:
    static void Register(CareerDirectorLink* director);
    static void Unregister(const CareerDirectorLink* director);
};

namespace CareerBootstrap {

/// The player is in an online room, where the career and free roam's challenges stand down.
bool IsOnline();

/// Free roam's test: true without a career.
bool AllowsFreeRoamChallenge();

}  // namespace CareerBootstrap

}  // namespace Tarmavion::Career
