#include "online/relay/multiplayer_config.h"

#include "engine/core/sheet.h"
#include "engine/core/text.h"
#include "engine/scene/resources.h"
#include "online/sync/room/online_data.h"
#include "online/sync/room/validator.h"

namespace QRX::Multiplayer {

using namespace engine;
using Config = QrxMultiplayerConfig;

namespace {

/// Every number with its key and its range. A range may lean on a number that stands before it.
template <class Visit>
void ForEachNumber(const Config& config, Visit visit) {
    visit("matchVersion", &Config::MatchVersion, 1, 99);
    visit("requestTimeoutSeconds", &Config::RequestTimeoutSeconds, 1, 30);

    visit("roomCapacity", &Config::RoomCapacity, 2, Config::MaximumRoomCapacity);
    visit("maxRemotePlayers", &Config::MaxRemotePlayers, 1, config.RoomCapacity - 1);
    visit("roomBrowserRefreshSeconds", &Config::RoomBrowserRefreshSeconds, 2, 60);

    visit("fallbackTickMs", &Config::FallbackTickMs, 100, 1000);
    visit("fallbackTicksPerSend", &Config::FallbackTicksPerSend, 1, 8);
    visit("fallbackBufferMultiplier", &Config::FallbackBufferMultiplier, 1, 10);
    visit("fullSnapshotIntervalPackets", &Config::FullSnapshotIntervalPackets, 5, 300);
    visit("loadingHeartbeatSeconds", &Config::LoadingHeartbeatSeconds, 0.5f, 5);
    visit("reconnectMaximumBackoffSeconds", &Config::ReconnectMaximumBackoffSeconds, 1, 30);

    visit("timelineCapacity", &Config::TimelineCapacity, 8, 128);
    visit("maximumInterpolationDelayMs", &Config::MaximumInterpolationDelayMs, 50, 2000);
    visit("hybridPhysicsDelayMs", &Config::HybridPhysicsDelayMs, 50,
          config.MaximumInterpolationDelayMs);
    visit("directSnapshotDelayMs", &Config::DirectSnapshotDelayMs, 50,
          config.MaximumInterpolationDelayMs);
    visit("maximumExtrapolationMs", &Config::MaximumExtrapolationMs, 0, 1000);
    visit("playbackJitterMultiplier", &Config::PlaybackJitterMultiplier, 0, 4);
    visit("playbackDeadZoneMs", &Config::PlaybackDeadZoneMs, 0, 250);
    visit("maximumPlaybackSpeedAdjustment", &Config::MaximumPlaybackSpeedAdjustment, 0, 0.1f);
    visit("playbackHardRebaseMs", &Config::PlaybackHardRebaseMs, 100, 10000);

    visit("hardResyncDistance", &Config::HardResyncDistance, 2, 100);
    visit("emergencyResyncDistance", &Config::EmergencyResyncDistance,
          config.HardResyncDistance + 0.1f, 500);
    visit("recoveryExitDistance", &Config::RecoveryExitDistance, 0.1f, config.HardResyncDistance);
    visit("recoveryExitAngle", &Config::RecoveryExitAngle, 1, 45);
    visit("maximumLateralCollisionOffset", &Config::MaximumLateralCollisionOffset, 0.5f,
          config.HardResyncDistance);
    visit("maximumVerticalCollisionOffset", &Config::MaximumVerticalCollisionOffset, 0.25f,
          config.HardResyncDistance);
    visit("maximumCollisionHeadingError", &Config::MaximumCollisionHeadingError,
          config.RecoveryExitAngle, 90);
    visit("recoveryViolationHoldSeconds", &Config::RecoveryViolationHoldSeconds, 0, 0.5f);

    visit("remotePhysicsDistance", &Config::RemotePhysicsDistance, 1, 1000);
    visit("remoteSmoothInterpolationDistance", &Config::RemoteSmoothInterpolationDistance,
          config.RemotePhysicsDistance, 2500);
    visit("remotePacketOnlyDistance", &Config::RemotePacketOnlyDistance,
          config.RemoteSmoothInterpolationDistance, 5000);
    visit("remoteCoarseInterpolationHz", &Config::RemoteCoarseInterpolationHz, 1, 30);
    visit("remoteLodCheckInterval", &Config::RemoteLodCheckInterval, 0.05f, 2);
    visit("remoteLodHysteresis", &Config::RemoteLodHysteresis, 0, 100);
    visit("remoteScratchDistance", &Config::RemoteScratchDistance, 0, Infinity);

    visit("remoteSyncFirmness", &Config::RemoteSyncFirmness, 0, 1);
    visit("remotePositionSyncAuthorityMin", &Config::RemotePositionSyncAuthorityMin, 0, 2);
    visit("remotePositionSyncAuthorityMax", &Config::RemotePositionSyncAuthorityMax,
          config.RemotePositionSyncAuthorityMin, 2);
    visit("remoteRotationSyncAuthorityMin", &Config::RemoteRotationSyncAuthorityMin, 0, 2);
    visit("remoteRotationSyncAuthorityMax", &Config::RemoteRotationSyncAuthorityMax,
          config.RemoteRotationSyncAuthorityMin, 2);
    visit("contactGraceSeconds", &Config::ContactGraceSeconds, 0, 2);
    visit("remoteAuthorityMinDistance", &Config::RemoteAuthorityMinDistance, 0,
          config.RemotePhysicsDistance - 0.1f);
    visit("remoteAuthorityMaxDistance", &Config::RemoteAuthorityMaxDistance,
          config.RemoteAuthorityMinDistance + 0.1f, config.RemotePhysicsDistance);

    visit("remotePlayerNameplateFontSize", &Config::RemotePlayerNameplateFontSize, 1, 12);
    visit("remotePlayerNameplateMaxDistance", &Config::RemotePlayerNameplateMaxDistance, 1, 1000);
    visit("remotePlayerNameplateVerticalPadding", &Config::RemotePlayerNameplateVerticalPadding, 0,
          5);

    visit("collisionCheckInterval", &Config::CollisionCheckInterval, 0.05f, 1);
    visit("collisionClearDuration", &Config::CollisionClearDuration, 0, 5);
    visit("collisionBoundsPadding", &Config::CollisionBoundsPadding, 0, 3);
}

void TrimOr(std::string& text, const std::string& fallback) {
    text = IsBlank(text) ? fallback : std::string(Trim(text));
}

}  // namespace

const QrxMultiplayerMapDefinition Config::FallbackMap;

std::shared_ptr<const Config> Config::LoadOrCreateDefault() {
    const std::shared_ptr<Config> stored = Resources::Load<Config>(ResourcePath);
    return std::make_shared<Config>(stored ? stored->Normalized() : Config());
}

Config Config::Normalized() const {
    const Config defaults;
    Config config = *this;
    ForEachNumber(config, [&](std::string_view, auto field, auto low, auto high) {
        config.*field =
            Clamp(std::isnan(config.*field) ? defaults.*field : config.*field, low, high);
    });

    for (auto field : {&Config::BaseEndpoint, &Config::MenuScene, &Config::GhostLayerName,
                       &Config::SolidLayerName}) {
        TrimOr(config.*field, defaults.*field);
    }
    if (!config.BaseEndpoint.ends_with('/')) config.BaseEndpoint += '/';
    // Sent as stored: only blank reads as the default.
    if (IsBlank(GameId)) config.GameId = defaults.GameId;
    config.AutoroomBase =
        QrxMultiplayerValidator::SanitizeRoomCodeOrFallback(AutoroomBase, defaults.AutoroomBase);
    if (VehicleSyncMode != RemoteVehicleSyncMode::DirectSnapshot)
        config.VehicleSyncMode = defaults.VehicleSyncMode;

    for (QrxMultiplayerMapDefinition& map : config.GameplayMaps) {
        if (!RoomStateProtocol::IsValidMapId(map.Id)) map.Id = FallbackMap.Id;
        TrimOr(map.SceneName, FallbackMap.SceneName);
        TrimOr(map.DisplayName, map.Id);
    }
    return config;
}

int Config::MapCount() const {
    return std::max(1, static_cast<int>(GameplayMaps.size()));
}

const QrxMultiplayerMapDefinition& Config::GetMapAt(int index) const {
    return index >= 0 && index < std::ssize(GameplayMaps) ? GameplayMaps[index] : FallbackMap;
}

const QrxMultiplayerMapDefinition* Config::TryGetMap(std::string_view mapId) const {
    if (mapId.empty()) mapId = DefaultMapId();
    const auto listed = std::ranges::find(GameplayMaps, mapId, &QrxMultiplayerMapDefinition::Id);
    if (listed != GameplayMaps.end()) return &*listed;
    return mapId == FallbackMap.Id || mapId == gameplayScene ? &FallbackMap : nullptr;
}

bool Config::IsGameplayScene(std::string_view sceneName) const {
    for (int i = 0; i < MapCount(); ++i) {
        if (GetMapAt(i).SceneName == sceneName) return true;
    }
    return false;
}

void ReadSheet(const Sheet& sheet, QrxMultiplayerMapDefinition& map) {
    sheet.Read("id", map.Id);
    sheet.Read("sceneName", map.SceneName);
    sheet.Read("displayName", map.DisplayName);
}

void ReadSheet(const Sheet& sheet, Config& config) {
    ForEachNumber(config, [&](std::string_view key, auto field, auto, auto) {
        sheet.Read(key, config.*field);
    });
    sheet.Read("onlineEnabled", config.OnlineEnabled);
    sheet.Read("baseEndpoint", config.BaseEndpoint);
    sheet.Read("trustedCertificate", config.TrustedCertificate);
    sheet.Read("gameId", config.GameId);
    sheet.Read("transport", config.Transport);
    sheet.Read("autoroomBase", config.AutoroomBase);
    sheet.Read("gameplayMaps", config.GameplayMaps);
    sheet.Read("menuScene", config.MenuScene);
    sheet.Read("chatCensorshipCollection", config.ChatCensorshipCollection);
    sheet.Read("playbackTuningRevision", config.PlaybackTuningRevision);
    sheet.Read("directSnapshotEveryFrame", config.DirectSnapshotEveryFrame);
    sheet.Read("muteRemoteAudio", config.MuteRemoteAudio);
    sheet.Read("remotePlayerNameplatesEnabled", config.RemotePlayerNameplatesEnabled);
    sheet.Read("remotePlayerNameplateBillboardToCamera",
               config.RemotePlayerNameplateBillboardToCamera);
    sheet.Read("remotePlayerNameplateTemplate", config.RemotePlayerNameplateTemplate);
    sheet.Read("vehicleCollisionsEnabled", config.VehicleCollisionsEnabled);
    sheet.Read("ghostLayerName", config.GhostLayerName);
    sheet.Read("solidLayerName", config.SolidLayerName);
    sheet.Read("gameplayScene", config.gameplayScene);
    sheet.Read("remoteVehicleSyncMode", config.VehicleSyncMode);
}

}  // namespace QRX::Multiplayer
