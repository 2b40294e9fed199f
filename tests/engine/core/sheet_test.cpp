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
    lamp.place = sheet.Require<Vec3>("place");
    sheet.Read("color", lamp.color);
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

}  // namespace
