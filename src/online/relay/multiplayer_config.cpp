/*
 * Loads the settings of online play and hands out a repaired copy of them. `Fields` ties the
 * settings to their keys and gives numbers their ranges; `Normalized` walks that table to clamp
 * the numbers, then mends texts, the sync mode and the listed maps. The map queries work on the
 * list as it stands and bring in `FallbackMap` where the list has no answer, so an empty list
 * still gives one playable map.
 */
#include "online/relay/multiplayer_config.h"

#include "engine/core/sheet.h"
#include "engine/core/text.h"
#include "engine/scene/resources.h"
#include "wire/room/online_data.h"
#include "wire/room/validator.h"

namespace QRX::Multiplayer {

using namespace engine;
using Config = QrxMultiplayerConfig;

/// Every setting with its key; a number with its range, which may lean on a number before it.
constexpr auto Fields(std::type_identity<Config>) {
    using engine::FieldPlus;
    using engine::Member;
    using R = Config;
    // Order matters: a setting used as a bound must stand above the one that leans on it, so that
    // it is already clamped when the bound is read. The ranges are also chosen so that a low bound
    // cannot pass its high one. With `remotePhysicsDistance` at its least, 1, the authority
    // minimum is held to 0 to 0.9, which leaves the maximum a range from at most 1 up to 1. Check
    // this again when changing a limit that other entries refer to.
    return std::tuple{
        Member("matchVersion", &R::MatchVersion).Within(1, 99),
        Member("requestTimeoutSeconds", &R::RequestTimeoutSeconds).Within(1, 30),
        Member("roomCapacity", &R::RoomCapacity).Within(2, R::MaximumRoomCapacity),
        Member("maxRemotePlayers", &R::MaxRemotePlayers).Within(1, FieldPlus(&R::RoomCapacity, -1)),
        Member("roomBrowserRefreshSeconds", &R::RoomBrowserRefreshSeconds).Within(2, 60),
        Member("fallbackTickMs", &R::FallbackTickMs).Within(100, 1000),
        Member("fallbackTicksPerSend", &R::FallbackTicksPerSend).Within(1, 8),
        Member("fallbackBufferMultiplier", &R::FallbackBufferMultiplier).Within(1, 10),
        Member("fullSnapshotIntervalPackets", &R::FullSnapshotIntervalPackets).Within(5, 300),
        Member("loadingHeartbeatSeconds", &R::LoadingHeartbeatSeconds).Within(0.5f, 5),
        Member("reconnectMaximumBackoffSeconds", &R::ReconnectMaximumBackoffSeconds).Within(1, 30),
        Member("timelineCapacity", &R::TimelineCapacity).Within(8, 128),
        Member("maximumInterpolationDelayMs", &R::MaximumInterpolationDelayMs).Within(50, 2000),
        Member("hybridPhysicsDelayMs", &R::HybridPhysicsDelayMs)
            .Within(50, &R::MaximumInterpolationDelayMs),
        Member("directSnapshotDelayMs", &R::DirectSnapshotDelayMs)
            .Within(50, &R::MaximumInterpolationDelayMs),
        Member("maximumExtrapolationMs", &R::MaximumExtrapolationMs).Within(0, 1000),
        Member("playbackJitterMultiplier", &R::PlaybackJitterMultiplier).Within(0, 4),
        Member("playbackDeadZoneMs", &R::PlaybackDeadZoneMs).Within(0, 250),
        Member("maximumPlaybackSpeedAdjustment", &R::MaximumPlaybackSpeedAdjustment)
            .Within(0, 0.1f),
        Member("playbackHardRebaseMs", &R::PlaybackHardRebaseMs).Within(100, 10000),
        Member("hardResyncDistance", &R::HardResyncDistance).Within(2, 100),
        Member("emergencyResyncDistance", &R::EmergencyResyncDistance)
            .Within(FieldPlus(&R::HardResyncDistance, 0.1f), 500),
        Member("recoveryExitDistance", &R::RecoveryExitDistance)
            .Within(0.1f, &R::HardResyncDistance),
        Member("recoveryExitAngle", &R::RecoveryExitAngle).Within(1, 45),
        Member("maximumLateralCollisionOffset", &R::MaximumLateralCollisionOffset)
            .Within(0.5f, &R::HardResyncDistance),
        Member("maximumVerticalCollisionOffset", &R::MaximumVerticalCollisionOffset)
            .Within(0.25f, &R::HardResyncDistance),
        Member("maximumCollisionHeadingError", &R::MaximumCollisionHeadingError)
            .Within(&R::RecoveryExitAngle, 90),
        Member("recoveryViolationHoldSeconds", &R::RecoveryViolationHoldSeconds).Within(0, 0.5f),
        Member("remotePhysicsDistance", &R::RemotePhysicsDistance).Within(1, 1000),
        Member("remoteSmoothInterpolationDistance", &R::RemoteSmoothInterpolationDistance)
            .Within(&R::RemotePhysicsDistance, 2500),
        Member("remotePacketOnlyDistance", &R::RemotePacketOnlyDistance)
            .Within(&R::RemoteSmoothInterpolationDistance, 5000),
        Member("remoteCoarseInterpolationHz", &R::RemoteCoarseInterpolationHz).Within(1, 30),
        Member("remoteLodCheckInterval", &R::RemoteLodCheckInterval).Within(0.05f, 2),
        Member("remoteLodHysteresis", &R::RemoteLodHysteresis).Within(0, 100),
        Member("remoteScratchDistance", &R::RemoteScratchDistance).Within(0, Infinity),
        Member("remoteSyncFirmness", &R::RemoteSyncFirmness).Within(0, 1),
        Member("remotePositionSyncAuthorityMin", &R::RemotePositionSyncAuthorityMin).Within(0, 2),
        Member("remotePositionSyncAuthorityMax", &R::RemotePositionSyncAuthorityMax)
            .Within(&R::RemotePositionSyncAuthorityMin, 2),
        Member("remoteRotationSyncAuthorityMin", &R::RemoteRotationSyncAuthorityMin).Within(0, 2),
        Member("remoteRotationSyncAuthorityMax", &R::RemoteRotationSyncAuthorityMax)
            .Within(&R::RemoteRotationSyncAuthorityMin, 2),
        Member("contactGraceSeconds", &R::ContactGraceSeconds).Within(0, 2),
        Member("remoteAuthorityMinDistance", &R::RemoteAuthorityMinDistance)
            .Within(0, FieldPlus(&R::RemotePhysicsDistance, -0.1f)),
        Member("remoteAuthorityMaxDistance", &R::RemoteAuthorityMaxDistance)
            .Within(FieldPlus(&R::RemoteAuthorityMinDistance, 0.1f), &R::RemotePhysicsDistance),
        Member("remotePlayerNameplateFontSize", &R::RemotePlayerNameplateFontSize).Within(1, 12),
        Member("remotePlayerNameplateMaxDistance", &R::RemotePlayerNameplateMaxDistance)
            .Within(1, 1000),
        Member("remotePlayerNameplateVerticalPadding", &R::RemotePlayerNameplateVerticalPadding)
            .Within(0, 5),
        Member("collisionCheckInterval", &R::CollisionCheckInterval).Within(0.05f, 1),
        Member("collisionClearDuration", &R::CollisionClearDuration).Within(0, 5),
        Member("collisionBoundsPadding", &R::CollisionBoundsPadding).Within(0, 3),
        Member("onlineEnabled", &R::OnlineEnabled),
        Member("baseEndpoint", &R::BaseEndpoint),
        Member("trustedCertificate", &R::TrustedCertificate),
        Member("gameId", &R::GameId),
        Member("transport", &R::Transport),
        Member("autoroomBase", &R::AutoroomBase),
        Member("gameplayMaps", &R::GameplayMaps),
        Member("menuScene", &R::MenuScene),
        Member("chatCensorshipCollection", &R::ChatCensorshipCollection),
        Member("playbackTuningRevision", &R::PlaybackTuningRevision),
        Member("directSnapshotEveryFrame", &R::DirectSnapshotEveryFrame),
        Member("muteRemoteAudio", &R::MuteRemoteAudio),
        Member("remotePlayerNameplatesEnabled", &R::RemotePlayerNameplatesEnabled),
        Member("remotePlayerNameplateBillboardToCamera",
               &R::RemotePlayerNameplateBillboardToCamera),
        Member("remotePlayerNameplateTemplate", &R::RemotePlayerNameplateTemplate),
        Member("vehicleCollisionsEnabled", &R::VehicleCollisionsEnabled),
        Member("ghostLayerName", &R::GhostLayerName),
        Member("solidLayerName", &R::SolidLayerName),
        Member("gameplayScene", &R::gameplayScene),
        Member("remoteVehicleSyncMode", &R::VehicleSyncMode),
    };
}

constexpr auto Fields(std::type_identity<QrxMultiplayerMapDefinition>) {
    using engine::Member;
    using R = QrxMultiplayerMapDefinition;
    return std::tuple{
        Member("id", &R::Id),
        Member("sceneName", &R::SceneName),
        Member("displayName", &R::DisplayName),
    };
}

namespace {

// The conditional builds a new string before assigning, so `text` is not overwritten while its
// trimmed part is still being read.
void TrimOr(std::string& text, const std::string& fallback) {
    text = IsBlank(text) ? fallback : std::string(Trim(text));
}

}  // namespace

// Holds the struct's own initialisers. Map queries return references and pointers to it, so it has
// to be a static object and not a local.
const QrxMultiplayerMapDefinition Config::FallbackMap;

std::shared_ptr<const Config> Config::LoadOrCreateDefault() {
    const std::shared_ptr<Config> stored = Resources::Load<Config>(ResourcePath);
    // The result is not null, and it is a copy, so the stored resource keeps its raw values.
    // Without a resource the initialisers are used as they are, with no pass through `Normalized`;
    // a new default must therefore lie within its own range.
    return std::make_shared<Config>(stored ? stored->Normalized() : Config());
}

Config Config::Normalized() const {
    const Config defaults;
    Config config = *this;
    ForEachField<Config>([&](const auto& field) {
        // Skips texts, enums and the map list at compile time, since clamping would not compile
        // for them; those that need repair are handled after the loop.
        if constexpr (std::is_arithmetic_v<std::remove_cvref_t<decltype(config.*field.member)>>) {
            // Flags and `PlaybackTuningRevision` are arithmetic but have no range, and stay as
            // stored.
            if (!field.range) return;
            auto& value = config.*field.member;
            // NaN compares false with both bounds, so it is replaced before the clamp. The default
            // is clamped too, because a leaning range can exclude it: with `HardResyncDistance` at
            // 60, a NaN `EmergencyResyncDistance` becomes 50 and then 60.1.
            if (std::isnan(value)) value = defaults.*field.member;
            // Bounds come from the copy being repaired, not from the stored values. A stored
            // capacity of 40 becomes 15 first, so 39 remote players are cut to 14 and not
            // accepted.
            value = Clamp(value, field.range->low.Of(config), field.range->high.Of(config));
        }
    });

    for (auto field : {&Config::BaseEndpoint, &Config::MenuScene, &Config::GhostLayerName,
                       &Config::SolidLayerName}) {
        TrimOr(config.*field, defaults.*field);
    }
    // Follows the trim, so a slash with spaces after it is recognised and not doubled.
    if (!config.BaseEndpoint.ends_with('/')) config.BaseEndpoint += '/';
    // Sent as stored: only blank reads as the default.
    if (IsBlank(GameId)) config.GameId = defaults.GameId;
    config.AutoroomBase =
        QrxMultiplayerValidator::SanitizeRoomCodeOrFallback(AutoroomBase, defaults.AutoroomBase);
    // `DirectSnapshot` is the one choice kept; any other stored value becomes the default,
    // `HybridPhysics`.
    if (VehicleSyncMode != RemoteVehicleSyncMode::DirectSnapshot)
        config.VehicleSyncMode = defaults.VehicleSyncMode;

    // An empty list stays empty here; `MapCount` and `GetMapAt` supply the fallback when asked.
    for (QrxMultiplayerMapDefinition& map : config.GameplayMaps) {
        if (!RoomStateProtocol::IsValidMapId(map.Id)) map.Id = FallbackMap.Id;
        TrimOr(map.SceneName, FallbackMap.SceneName);
        // Needs the id repaired above: a map with an invalid id and a blank name ends up displayed
        // as "day".
        TrimOr(map.DisplayName, map.Id);
    }
    return config;
}

int Config::MapCount() const {
    // Index 0 is thus valid even for an empty list, where `GetMapAt(0)` gives the fallback.
    return std::max(1, static_cast<int>(GameplayMaps.size()));
}

const QrxMultiplayerMapDefinition& Config::GetMapAt(int index) const {
    // The signed size keeps the comparison with `int` exact. A listed map is returned by reference
    // into this config and must not outlive it.
    return index >= 0 && index < std::ssize(GameplayMaps) ? GameplayMaps[index] : FallbackMap;
}

const QrxMultiplayerMapDefinition* Config::TryGetMap(std::string_view mapId) const {
    if (mapId.empty()) mapId = DefaultMapId();
    // The first match wins when two entries share an id.
    const auto listed = std::ranges::find(GameplayMaps, mapId, &QrxMultiplayerMapDefinition::Id);
    if (listed != GameplayMaps.end()) return &*listed;
    // Reached only when no listed map matches. If the list holds just "night", the empty id gives
    // that map, "day" and the value of `gameplayScene` give the fallback, and other ids give null.
    return mapId == FallbackMap.Id || mapId == gameplayScene ? &FallbackMap : nullptr;
}

bool Config::IsGameplayScene(std::string_view sceneName) const {
    // Going through `MapCount` and `GetMapAt` makes an empty list match the fallback's scene. A
    // list with entries is matched on those alone, and `gameplayScene` plays no part.
    for (int i = 0; i < MapCount(); ++i) {
        if (GetMapAt(i).SceneName == sceneName) return true;
    }
    return false;
}

void ReadSheet(const Sheet& sheet, Config& config) {
    // Blank texts and invalid maps are not mended in this function; that is left to `Normalized`,
    // which `LoadOrCreateDefault` applies to the loaded resource.
    sheet.ReadFields(config);
}

}  // namespace QRX::Multiplayer
