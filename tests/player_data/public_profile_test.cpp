/*
 * Checks the payload that carries a public name and one car, both as plain JSON and in the
 * prefixed relay form. A document is built into a payload, written as text and parsed back to an
 * equal payload. Text that cannot be read has to give an empty result and not an exception.
 */
#include "player_data/full_document.h"
#include "player_data/public_profile_payload.h"
#include "player_data/user_data_test.h"

namespace QRX::UserData {
namespace {

using PublicProfile = UserDataTest;
using Builder = PublicProfilePayloadBuilder;

TEST_F(PublicProfile, CarriesTheNameAndOneCarThroughTheRelayForm) {
    EXPECT_THAT(
        Builder::ToJson(),
        testing::AllOf(testing::StartsWith(R"({"v":1,"display":"Player","vehicle":{"carId")"),
                       testing::EndsWith(R"(}},"wheelSuspension":true})")));

    UserDataDocument document = ParseDocument(FullDocument)->document;
    RelayPublicProfilePayload payload = Builder::BuildPayload(document);
    // Filled in by hand so that the round trips below cover this field as well.
    payload.scratchSnapshot = "AQ==";
    EXPECT_EQ(payload.vehicle, document.publicProfile.vehicles.at("vehicle_3"));
    EXPECT_EQ(Builder::TryParseRelayProfile(Builder::ToRelayProfileString(payload)), payload);
    EXPECT_EQ(Builder::TryParseRelayProfile(Builder::ToJson(payload)), payload);

    // Asking for car 5 affects the payload alone; the document keeps car 3 selected.
    EXPECT_EQ(Builder::BuildPayload(document, 5).vehicle->carId, "vehicle_5");
    EXPECT_EQ(document.publicProfile.selectedVehicle.carIndex, 3);
}

TEST_F(PublicProfile, AnythingMalformedIsRefused) {
    for (const char* text : {"", "null", "J2:", "J2:!!!!", "J2:bm8=", "j2:e30=", R"({"v":"x"})"}) {
        EXPECT_FALSE(Builder::TryParseRelayProfile(text)) << text;
    }
    // A parser that went one call deeper for each bracket could run out of stack on this text.
    EXPECT_FALSE(Builder::TryParseRelayProfile(R"({"x":)" + std::string(100'000, '[')));
    EXPECT_EQ(Builder::TryParseRelayProfile(R"({"v":2,"vehicle":null})"),
              RelayPublicProfilePayload{.version = 2});
}

TEST_F(PublicProfile, NumbersThatAreNotFiniteFallBackToTheirDefaults) {
    // Built from defaults alone, although the text below gives a valid scale of 5 and a valid
    // ratio of 3. One bad member thus sends its whole scale, colour or ratio list back to the
    // default. The tint of 1e300 fits a double but not a float, so it counts as not finite too.
    UserDataVehicleProfile expected;
    expected.cosmetics.decals.emplace_back();
    expected.EnsureDefaults();
    const auto payload = Builder::TryParseRelayProfile(R"({"vehicle":{
        "cosmetics":{"paintSmoothness":"NaN","tint":1e300,
                     "decals":[{"localScale":{"x":5,"y":"Infinity"},"color":{"r":0,"a":"NaN"}}]},
        "tuning":{"powertrain":{"ratios":[3,"NaN"]},"physics":{"frontCamber":"-Infinity"}}}})");
    EXPECT_EQ(payload.value().vehicle, expected);
}

}  // namespace
}  // namespace QRX::UserData
