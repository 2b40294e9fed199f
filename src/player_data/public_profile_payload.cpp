#include "player_data/public_profile_payload.h"

#include "engine/core/base64.h"
#include "engine/core/text.h"
#include "player_data/document/record_reader.h"
#include "player_data/document/record_writer.h"
#include "player_data/user_data_service.h"

namespace QRX::UserData {

using namespace engine;
using UserDataConstants::RelayProfilePrefix;

constexpr auto Fields(std::type_identity<RelayPublicProfilePayload>) {
    using R = RelayPublicProfilePayload;
    using engine::Member;
    return std::tuple{
        Member("v", &R::version),
        Member("display", &R::displayName),
        Member("vehicle", &R::vehicle).UnlessDefault(),
        Member("wheelSuspension", &R::supportsWheelSuspension),
        Member("scratches", &R::scratchSnapshot).UnlessDefault(),
    };
}

namespace {

std::optional<RelayPublicProfilePayload> ParsePayload(std::string_view text) {
    const std::optional<Json> json = ParseJson(text);
    if (!json) return std::nullopt;

    RelayPublicProfilePayload payload;
    try {
        RecordReader::Fill(payload, *json, RecordReader::NonFinite::KeepDefault);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (payload.vehicle) payload.vehicle->EnsureDefaults();
    return payload;
}

}  // namespace

RelayPublicProfilePayload PublicProfilePayloadBuilder::BuildPayload(UserDataDocument& document,
                                                                    int vehicleIndexOverride) {
    document.EnsureDefaults();
    UserDataPublicProfile& profile = document.publicProfile;

    const bool selected = vehicleIndexOverride < 0;
    const int carIndex = selected ? profile.selectedVehicle.carIndex : vehicleIndexOverride;
    std::string carId(selected ? Trim(profile.selectedVehicle.carId) : "");
    if (carId.empty()) carId = MakeVehicleId(carIndex);

    RelayPublicProfilePayload payload;
    payload.displayName = profile.displayName;
    payload.vehicle = profile.FindOrAddVehicle(carId, carIndex);
    payload.supportsWheelSuspension = true;
    return payload;
}

RelayPublicProfilePayload PublicProfilePayloadBuilder::BuildPayload(int vehicleIndexOverride) {
    return BuildPayload(UserDataService::Current(), vehicleIndexOverride);
}

std::string PublicProfilePayloadBuilder::ToJson(const RelayPublicProfilePayload& payload) {
    return RecordWriter::ToText(payload);
}

std::string PublicProfilePayloadBuilder::ToRelayProfileString(
    const RelayPublicProfilePayload& payload) {
    return std::string(RelayProfilePrefix) + EncodeBase64(ToJson(payload));
}

std::optional<RelayPublicProfilePayload> PublicProfilePayloadBuilder::TryParseRelayProfile(
    std::string_view relayProfile) {
    if (!relayProfile.starts_with(RelayProfilePrefix)) return ParsePayload(relayProfile);
    const auto json = DecodeBase64Text(relayProfile.substr(RelayProfilePrefix.size()));
    return json ? ParsePayload(*json) : std::nullopt;
}

}  // namespace QRX::UserData
