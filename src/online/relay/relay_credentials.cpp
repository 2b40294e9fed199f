/*
 * Splits a player's relay identity over two stores: the user id goes to the preferences, the token
 * to the secret store, under keys built from one prefix and the game id. Both LoadToken and Save
 * write a token through KeepToken, which also removes the copy in the preferences, so an old token
 * is moved the first time it is loaded.
 */
#include "online/relay/relay_credentials.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/secret_store.h"

namespace QRX::Multiplayer::QrxRelayCredentialStore {
namespace {

using namespace engine;

std::string UserKey(std::string_view gameId) {
    return fmt::format("{}{}_USER", KeyPrefix, gameId);
}

std::string TokenKey(std::string_view gameId) {
    return fmt::format("{}{}_TOKEN", KeyPrefix, gameId);
}

SecretStore Secrets() {
    return SecretStore(World::Current().DataFolder());
}

void KeepToken(std::string_view gameId, std::string_view token) {
    if (!Secrets().Write(TokenKey(gameId), token)) {
        // A failed write must not leave an older token behind for the next load.
        Secrets().Delete(TokenKey(gameId));
        LogWarning("The relay session cannot be stored; the next run will start a new one.");
    }
    Prefs().Delete(TokenKey(gameId));
    Prefs().Flush();
}

}  // namespace

int LoadUserId(std::string_view gameId, int fallback) {
    // A negative id, whether stored or given as the fallback, becomes 0, which Save would refuse.
    return std::max(0, Prefs().GetInt(UserKey(gameId), fallback));
}

std::string LoadToken(std::string_view gameId) {
    std::string token = Secrets().Read(TokenKey(gameId)).value_or("");
    if (!token.empty()) return token;
    token = Prefs().GetString(TokenKey(gameId));
    if (!token.empty()) KeepToken(gameId, token);
    return token;
}

void Save(std::string_view gameId, int userId, std::string_view token) {
    if (userId <= 0 || token.empty()) return;
    Prefs().SetInt(UserKey(gameId), userId);
    // KeepToken flushes the preferences, so the id set above is written out with it.
    KeepToken(gameId, token);
}

void Clear(std::string_view gameId) {
    Secrets().Delete(TokenKey(gameId));
    Prefs().Delete(UserKey(gameId));
    Prefs().Delete(TokenKey(gameId));
    Prefs().Flush();
}

}  // namespace QRX::Multiplayer::QrxRelayCredentialStore
