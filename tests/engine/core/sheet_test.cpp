/*
 * Checks how JSON text becomes typed records and how mistakes in it are reported. Lamp is read by
 * a hand-written function and Gearbox by a table of members with ranges. Both go through a helper
 * that parses the text under the name car.json, and each bad text must end in an AssetError whose
 * message points at the mistake.
 */
#include "engine/core/sheet.h"

#include <gmock/gmock.h>

#include "engine/core/assets.h"

using namespace engine;

namespace {

struct Lamp {
    Vec3 place;
    Color color = Colors::Red;
};

void ReadSheet(const Sheet& sheet, Lamp& lamp) {
    // Require throws when the key is missing, while Read leaves the field as it was, so a lamp
    // without a colour stays red.
    lamp.place = sheet.Require<Vec3>("place");
    sheet.Read("color", lamp.color);
}

/// A record read by its table alone, with a range that leans on another field.
struct Gearbox {
    int gears = 5;
    int reverseGears = 1;
    float shiftSeconds = 0.2f;
    std::vector<float> ratios;
};

// The type_identity argument selects this table by type, without a Gearbox having to be built. The
// upper limit of reverseGears is a member pointer, so it is looked up in the record under check.
constexpr auto Fields(std::type_identity<Gearbox>) {
    return std::tuple{Member("gears", &Gearbox::gears).Within(1, 8),
                      Member("reverseGears", &Gearbox::reverseGears).Within(0, &Gearbox::gears),
                      Member("shiftSeconds", &Gearbox::shiftSeconds).Within(0.05f, 2),
                      Member("ratios", &Gearbox::ratios)};
}

Gearbox GearboxOf(std::string_view text) {
    const Sheet sheet = Sheet::Parse(text, "car.json");
    // Unknown keys are refused first, so a misspelt "gear" is reported and not passed over in
    // favour of the default. Ranges come last because they need the finished record: with gears at
    // 2, a reverseGears of 3 falls outside 0 to 2.
    sheet.RefuseOtherKeys<Gearbox>("is not a gearbox setting");
    const auto gearbox = sheet.As<Gearbox>();
    sheet.CheckRanges(gearbox);
    return gearbox;
}

std::vector<Lamp> LampsOf(std::string_view text) {
    return Sheet::Parse(text, "car.json").Require<std::vector<Lamp>>("lamps");
}

TEST(Sheet, AnAbsentKeyKeepsTheDefault) {
    const auto lamps =
        LampsOf(R"({"lamps": [{"place": [1, 2, 3]}, {"place": [0, 0, 0], "color": "#00F"}]})");
    EXPECT_EQ(lamps.at(0).place, Vec3(1, 2, 3));
    EXPECT_EQ(lamps.at(0).color, Colors::Red);
    EXPECT_EQ(lamps.at(1).color, Colors::Blue);
}

TEST(Sheet, AMistakeNamesTheFileAndTheKey) {
    // Indexes in the reported path count from zero, so the "2" in [1, "2", 3] is place[1]. The
    // 100,000 open brackets must end in an exception too, not in an exhausted stack.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"lamps": [{}]})", R"(car.json: "lamps[0].place" is missing.)"},
        {R"({"lamps": [{"place": [1, "2", 3]}]})", R"("lamps[0].place[1]" must be a number)"},
        {R"({"lamps": [{"place": [1, 2, 3], "color": "#GG0000"}]})",
         R"("lamps[0].color" must be a colour)"},
        {"{\n\"lamps\": [,", "line 2"},
        {std::string(100'000, '['), "nested too deeply"},
    };
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { LampsOf(mistake.first); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr(mistake.second)));
    }
}

TEST(Sheet, ARecordWithATableIsReadAndHeldToItsRanges) {
    const Gearbox gearbox = GearboxOf(R"({"gears": 6, "ratios": [3.5, 2]})");
    // The text gives gears alone of these three; the other two keep their defaults of 1 and 0.2.
    EXPECT_EQ(std::tie(gearbox.gears, gearbox.reverseGears, gearbox.shiftSeconds),
              std::tuple(6, 1, 0.2f));
    EXPECT_THAT(gearbox.ratios, testing::ElementsAre(3.5f, 2.0f));

    const std::pair<const char*, const char*> cases[] = {
        {R"({"gears": 9})", R"("gears" must be from 1 to 8.)"},
        {R"({"gears": 2, "reverseGears": 3})", R"("reverseGears" must be from 0 to 2.)"},
        {R"({"shiftSeconds": 0})", R"("shiftSeconds" must be from 0.05 to 2.)"},
        {R"({"gear": 4})", R"("gear" is not a gearbox setting.)"},
        {R"({"gears": "six"})", R"("gears" must be)"},
    };
    for (const auto& [text, problem] : cases) {
        EXPECT_THAT([&] { GearboxOf(text); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr(problem)))
            << text;
    }
}

}  // namespace
