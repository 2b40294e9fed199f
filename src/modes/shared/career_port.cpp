/*
 * Holds one career director pointer per run and answers the modes' questions through it, allowing
 * challenges when no director is registered.
 */
#include "modes/shared/career_port.h"

#include "engine/scene/per_run.h"
#include "online/session/session.h"

namespace Tarmavion::Career {
namespace {

struct Registered {
    // Not owned: a director has to unregister before it is destroyed, or `Instance` would hand out
    // a dangling pointer.
    CareerDirectorLink* director = nullptr;
};

}  // namespace

CareerDirectorLink* CareerDirectorLink::Instance() {
    return engine::PerRun<Registered>().director;
}

void CareerDirectorLink::Register(CareerDirectorLink* director) {
    engine::PerRun<Registered>().director = director;
}

void CareerDirectorLink::Unregister(const CareerDirectorLink* director) {
    Registered& registered = engine::PerRun<Registered>();
    // A director that leaves after another has registered must not clear its successor's entry.
    if (registered.director == director) registered.director = nullptr;
}

bool CareerBootstrap::IsOnline() {
    const QRX::Multiplayer::QrxMultiplayerSession* session =
        QRX::Multiplayer::QrxMultiplayerSession::Instance();
    // A session that is in no room counts as offline.
    return session && !session->CurrentRoom().empty();
}

bool CareerBootstrap::AllowsFreeRoamChallenge() {
    const CareerDirectorLink* director = CareerDirectorLink::Instance();
    return !director || director->AllowsFreeRoamChallenge();
}

}  // namespace Tarmavion::Career
