/*
 * Pins down how the player document is written to JSON, read back and repaired. Parsing refuses
 * text whose values do not fit, while EnsureDefaults afterwards fills gaps and brings odd but
 * readable values into range. The helpers chain both steps, so most tests see a repaired document
 * and compare it with an expected one or with its written text. The last test covers the timestamp
 * reader by itself.
 */
#include "player_data/document/document_json.h"

#include <gmock/gmock.h>

#include <cmath>

#include "player_data/document/timestamp.h"
#include "player_data/full_document.h"
#include "support/world_test.h"

namespace QRX::UserData {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DocumentJson : public support::WorldTest {
protected:
    static UserDataDocument Repaired(std::string_view text) {
        UserDataDocument document = ParseDocument(text).value().document;
        document.EnsureDefaults();
        return document;
    }

    static UserDataVehicleProfile RepairedCar(const std::string& car) {
        // The car is stored under "key", which lets a test see when a repair falls back to the map
        // key.
        return Repaired(R"({"publicProfile":{"vehicles":{"key":)" + car + "}}}")
            .publicProfile.vehicles.at("key");
    }
};

TEST_F(DocumentJson, ANewDocumentIsOneCompactLine) {
    EXPECT_EQ(WriteDocument({}),
              R"({"meta":{"schemaVersion":1,"saveRevision":0,)"
              R"("createdAtUtc":"2025-01-15T12:00:00.0000000Z",)"
              R"("updatedAtUtc":"2025-01-15T12:00:00.0000000Z"},)"
              R"("publicProfile":{"displayName":"Player","hasConfirmedDisplayName":false,)"
              R"("selectedVehicle":{"carId":"vehicle_0","carIndex":0},"vehicles":{}},)"
              R"("privateData":{"relayUserId":0,"stableLogin":"","currencies":{},"ownedItems":[],)"
              R"("progression":{},"stats":{},"flags":{}},"localSettings":{"intValues":{},)"
              R"("floatValues":{},"stringValues":{},"boolValues":{}}})");
}

TEST_F(DocumentJson, EveryFieldIsReadAndWrittenBackUnchanged) {
    const UserDataDocument document = Repaired(FullDocument);
    // This holds just because the sample text is in the writer's compact layout and its values
    // need no repair.
    EXPECT_EQ(WriteDocument(document), FullDocument);
    EXPECT_EQ(Repaired(WriteDocument(document, JsonLayout::Indented)), document);
}

TEST_F(DocumentJson, FloatsAreRoundedAndWhatIsAbsentIsLeftOut) {
    UserDataDocument document;
    UserDataVehicleProfile& car = document.publicProfile.FindOrAddVehicle("car", 0);
    // An optional block is written once it exists, even with nothing but its defaults.
    car.cosmetics.registration.emplace();
    car.tuning.powertrain = {.torque = 1.005f,
                             .peakRpm = 123456.79f,
                             .redline = -0.001f,
                             .inertia = 1e30f,
                             .finalDrive = std::nanf("")};
    document.localSettings.floatValues = {{"GameVolume", 0.756f}, {"RenderDistance", 812.6f}};
    // The name ends in the first two bytes of a three-byte UTF-8 character. Writing must cope with
    // that and give text that can be parsed again below.
    document.publicProfile.displayName = "cut\xE2\x82";

    const std::string text = WriteDocument(document);
    // Two decimals are kept, and a small negative becomes 0, not -0. A float has about seven
    // significant digits, so 123456.79 is written as 123456.8. JSON has no NaN number, so it
    // travels as a string.
    EXPECT_THAT(text, HasSubstr(R"("torque":1.01,"peakRpm":123456.8,"redline":0,"inertia":1e+30,)"
                                R"("finalDrive":"NaN","shiftRpm":0,"shiftDelay":0})"));
    EXPECT_THAT(text, HasSubstr(R"("registration":{"front":true,"rear":true})"));
    // Rounding depends on the key: the volume keeps two decimals, the distance becomes a whole
    // number.
    EXPECT_THAT(text, HasSubstr(R"({"GameVolume":0.76,"RenderDistance":813})"));
    EXPECT_TRUE(
        std::isnan(Repaired(text).publicProfile.vehicles["car"].tuning.powertrain.finalDrive));
}

TEST_F(DocumentJson, NullAndUnknownKeysCountAsAbsent) {
    UserDataDocument expected;
    expected.meta.saveRevision = 7;
    // 7.0 is accepted as the integer 7. The empty date and schema version 0 fall back to defaults,
    // and null entries vanish from their maps.
    EXPECT_EQ(Repaired(R"({"meta":{"saveRevision":7.0,"createdAtUtc":"","schemaVersion":0},
        "news":[{}],"localSettings":null,"privateData":{"currencies":{"coins":null}},
        "publicProfile":{"displayName":null,"vehicles":{"vehicle_1":null}}})"),
              expected);
}

TEST_F(DocumentJson, AValueThatDoesNotFitIsRefused) {
    // 2147483648 is one more than a signed 32-bit integer holds, and 1e19 is beyond the signed
    // 64-bit limit of about 9.22e18. The last text is well-formed but nested 500 deep, and is
    // refused even under an unknown key.
    for (const std::string& text : std::vector<std::string>{
             "{", "[]", R"({"meta":3})", R"({"meta":{"schemaVersion":2147483648}})",
             R"({"meta":{"saveRevision":1e19}})", R"({"privateData":{"ownedItems":{}}})",
             R"({"x":)" + std::string(500, '[') + std::string(500, ']') + "}"}) {
        EXPECT_ANY_THROW(ParseDocument(text)) << text;
    }
}

TEST_F(DocumentJson, RepairBringsACarIntoRange) {
    const UserDataVehicleProfile car = RepairedCar(R"({"carId":"",
        "cosmetics":{"paintColor":{"r":0,"g":"NaN"}},
        "tuning":{"qmzLoadout":{"paint":{"a":"Infinity"}},"parts":{"version":1,
        "owned":[7,-2,3,5,0,0,1,5,5],"installed":[9,1,4,5],"rewarded":[1,1,2,1]}}})");
    EXPECT_EQ(car.carId, "key");
    // One component that is not finite replaces the whole colour, not just that channel.
    EXPECT_EQ(car.cosmetics.paintColor, UserDataColor::White());
    EXPECT_EQ(car.tuning.vehicleLoadout.paint, UserDataColor::TransparentWhite());
    // Levels are clamped to 0 to 5 and the list is cut from nine entries to seven, so 7 becomes 5
    // and -2 becomes 0.
    EXPECT_THAT(car.tuning.upgrades.owned, ElementsAre(5, 0, 3, 5, 0, 0, 1));
    // An installed level cannot exceed the owned one: 9 becomes 5, 1 becomes 0 and 4 becomes 3.
    // The short list is filled up with zeros.
    EXPECT_THAT(car.tuning.upgrades.installed, ElementsAre(5, 0, 3, 5, 0, 0, 0));
    // The 2 is reduced to 1, and the entries whose owned level is already 5 drop to 0.
    EXPECT_THAT(car.tuning.upgrades.rewarded, ElementsAre(0, 1, 1, 0, 0, 0, 0));
}

TEST_F(DocumentJson, PartsWithoutAVersionLoseTheirLevelsAndNothingElse) {
    const UserDataVehicleProfile car = RepairedCar(R"({"tuning":{"parts":{"owned":[3]},
        "powertrain":{"engine":true,"transmission":true,"torque":500},
        "qmzLoadout":{"spoiler":2,"engineLevel":1,"handlingLevel":2,"brakeLevel":3}}})");
    // Owned parts, the engine flag and the three levels return to their defaults, while
    // transmission, torque and spoiler survive. The version is now 1.
    EXPECT_EQ(car.tuning, (UserDataVehicleTuning{
                              .upgrades = {.version = 1},
                              .powertrain = {.hasTransmission = true, .torque = 500},
                              .vehicleLoadout = {.spoiler = 2},
                          }));
}

TEST(Timestamp, IsReadInItsCommonForms) {
    // Fractions are kept to the microsecond, so the seventh digit becomes 0. An offset is
    // converted, here into the previous day; a time without one counts as UTC. The slashed form is
    // read month first.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-05-01T09:15:30.1234567Z", "2024-05-01T09:15:30.1234560Z"},
        {"2024-05-01T01:15:30+04:00", "2024-04-30T21:15:30.0000000Z"},
        {"2024-05-01 09:15", "2024-05-01T09:15:00.0000000Z"},
        {"05/01/2024", "2024-05-01T00:00:00.0000000Z"},
    };
    for (const auto& [text, utc] : cases) EXPECT_EQ(FormatUtc(TryParseUtc(text).value()), utc);
    // 2023 has no 29 February, hour 24 is out of range, and text left over after the zone is not
    // ignored.
    for (const char* bad : {"", "soon", "2023-02-29", "2024-05-01T24:00", "2024-05-01T09:15Zx"}) {
        EXPECT_FALSE(TryParseUtc(bad)) << bad;
    }
}

}  // namespace
}  // namespace QRX::UserData
