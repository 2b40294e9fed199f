/*
 * Checks car sheets from both sides: a sound sheet spoiled in one place must be refused with an
 * error naming that place, and each sheet in the roster must load and build into complete
 * bodywork. The second test also collects names and voices across the whole roster, so it catches
 * two cars that share one.
 */
#include "procedural/cars/body/car_sheet.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/core/assets.h"
#include "engine/core/sheet.h"
#include "engine/render/mesh.h"
#include "procedural/cars/body/bodywork.h"
#include "procedural/cars/roster_sheets.h"

using namespace engine;
using namespace Tarmavion::Content;

namespace {

TEST(CarSheet, AMalformedOneIsRefusedByItsKey) {
    const struct {
        const char* place;
        Json value;
        const char* named;
    } cases[] = {
        {"/paint", "reddish", "paint"},
        {"/hull/halfWidth", -1, "hull.halfWidth"},
        {"/hull/rings", Json::array(), "hull.rings"},
        {"/wheel/rimRadius", 0.9, "wheel.rimRadius"},
        {"/front/2/finish", "velvet", "front[2].finish"},
        {"/glasshouse", Json::object(), "glasshouse.line"},
        {"/runningGear/setup/gears/0", "first", "gears[0]"},
    };
    for (const auto& each : cases) {
        // Each case starts from a newly parsed sheet, so one spoiled value cannot hide behind
        // another.
        Json json = Json::parse(ReadAsset("cars/saloon.json"));
        json[Json::json_pointer(each.place)] = each.value;
        // The edited sheet goes back through text, so it takes the same path as any parsed sheet.
        EXPECT_THAT([&] { Sheet::Parse(json.dump(), "saloon").As<CarSheet>(); },
                    testing::ThrowsMessage<AssetError>(testing::HasSubstr(each.named)));
    }
}

TEST(CarSheet, EveryRosterCarHasItsOwnNameAndVoiceAndWholePanelsAndPlates) {
    std::set<std::string> names;
    std::vector<EngineVoice> voices;
    for (const std::string& asset : RosterSheets()) {
        SCOPED_TRACE(asset);
        const auto sheet = Sheet::Load(asset).As<CarSheet>();
        EXPECT_TRUE(names.insert(sheet.name).second);
        // The voice is compared before it is stored; the other way round, each car would match
        // itself.
        EXPECT_THAT(voices, testing::Not(testing::Contains(sheet.gear.voice)));
        voices.push_back(sheet.gear.voice);

        const Bodywork work = MakeBodywork(sheet);
        for (const Bodywork::Piece& piece : {work.body, work.hood, work.trunk, work.frontBumper,
                                             work.rearBumper, work.doors.back().left}) {
            // The mesh pointer must hold before the lines below follow it.
            ASSERT_TRUE(piece.mesh);
            EXPECT_GT(piece.mesh->SubMeshes()[PaintSlot].indexCount, 0u);
            for (const Vertex& vertex : piece.mesh->Vertices()) {
                // A face with no area can yield a normal that is not a number, which would spread
                // into lighting.
                ASSERT_TRUE(IsFinite(vertex.position) && IsFinite(vertex.normal));
            }
        }
        EXPECT_NEAR(work.frontPlate.position.z, sheet.hull.nose, 0.12f);
        EXPECT_NEAR(work.rearPlate.position.z, sheet.hull.tail, 0.12f);
    }
}

}  // namespace
