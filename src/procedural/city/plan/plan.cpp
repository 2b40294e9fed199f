/*
 * Turns a city's plan sheet into a Plan. ReadSheet is the way in and hands each part of the sheet
 * to a small reader. Roads take two passes: first they are all read and their corners rounded,
 * then each open end is moved along its own line onto another road, which can only be done once
 * every road is known. Whatever does not fit is reported through Fail on the sheet entry
 * concerned.
 */
#include "procedural/city/plan/plan.h"

#include "engine/core/sheet.h"

namespace Tarmavion::Content::City {

// The median has no entry here because ReadKind reads it by name.
constexpr auto Fields(std::type_identity<RoadKind>) {
    using engine::Member;
    using R = RoadKind;
    return std::tuple{
        Member("medianWidth", &R::medianWidth),
        Member("lanes", &R::lanes),
        Member("shoulder", &R::shoulder),
        Member("parking", &R::parking),
        Member("rank", &R::rank),
    };
}

namespace {

using namespace engine;

/// A road's end this near to another road is moved onto it, in metres.
constexpr float SnapDistance = 20.0f;
constexpr float BendStep = 6.0f;  ///< degrees

RoadKind ReadKind(const Sheet& sheet) {
    RoadKind kind;
    // The names stand in the order of the enumerators of Median, so a change to one list needs the
    // same change to the other.
    kind.median = sheet["median"].OneOf<Median>({"dashes", "lines", "trees", "barrier", "oneWay"});
    sheet.ReadFields(kind);
    return kind;
}

Path ReadPath(const Sheet& sheet) {
    if (sheet.Has("radius")) {
        const Vec2 radii(sheet.Require<float>("radius"));
        // Thirty sides turn 12 degrees each. Opened repeats the first point at the end, and by
        // that ReadRoads knows a ring.
        return Opened(Ellipse(radii, 30, sheet.Require<Vec2>("around")));
    }
    const auto points = sheet.Require<Path>("points");
    // ReadRoads looks at the second and the second-last point of a path, so a single point is not
    // enough.
    if (points.size() < 2) sheet["points"].Fail("needs at least two points");
    return RoundedPath(points, sheet.Get("bend", 60.0f), BendStep);
}

/// Where a road meets another near its end. It is only lengthened or shortened, never turned, so
/// that the roads which end on it stay on it.
std::optional<Vec2> JointNear(Vec2 end, Vec2 before, const Road& own,
                              const std::vector<Road>& roads) {
    // The search runs 20 m both ways from the end, so a road that overshoots is cut back and one
    // that falls short is lengthened.
    const Vec2 reach = Normalized(end - before) * SnapDistance;
    for (const Road& other : roads) {
        // Roads are told apart by address, so `own` has to be an element of `roads`.
        if (&other == &own) continue;
        // An end shared exactly with another road's end stays where it is. The first road in the
        // list that fits wins, even if a later one is nearer.
        if (end == other.path.front() || end == other.path.back()) return end;
        if (const auto joint = Crossing(end - reach, end + reach, other.path)) return joint;
    }
    return std::nullopt;
}

std::vector<Road> ReadRoads(const Sheet& plan) {
    const std::vector<Sheet> sheets = plan["roads"].Items();
    std::vector<Road> roads;
    for (const Sheet& sheet : sheets) {
        const Sheet kind = plan["roadKinds"][sheet.Require<std::string>("kind")];
        roads.push_back({sheet.Require<std::string>("id"), ReadKind(kind), ReadPath(sheet)});
    }
    // Earlier roads have already been moved when a later one looks for its joints. `sheets` and
    // `roads` share their index, so a failure names the right entry.
    for (size_t i = 0; i < roads.size(); ++i) {
        Path& path = roads[i].path;
        // A ring has no loose ends to join.
        if (path.front() == path.back()) continue;
        const auto first = JointNear(path.front(), path[1], roads[i], roads);
        const auto last = JointNear(path.back(), path[path.size() - 2], roads[i], roads);
        if (!first || !last) sheets[i]["points"].Fail("must begin and end on another road");
        path.front() = *first;
        path.back() = *last;
    }
    return roads;
}

District ReadDistrict(const Sheet& sheet) {
    return {
        sheet.Require<std::string>("id"),
        sheet["use"].OneOf<LandUse>({"oldTown", "downtown", "apartments", "suburb", "industry",
                                     "park", "square", "forest", "pit", "tarmac", "dirt", "quay"}),
        Rect::FromMinMax(sheet.Require<Vec2>("from"), sheet.Require<Vec2>("to"))};
}

Plot ReadPlot(const Sheet& sheet) {
    return {sheet.Require<Vec2>("at"), sheet.Get("size", Vec2(0.0f)), sheet.Get("heading", 0.0f)};
}

Place ReadPlace(const Sheet& sheet) {
    Place place{sheet.Require<std::string>("id"), ReadPlot(sheet), std::nullopt,
                sheet.Get("height", 0.0f), sheet.Get<std::string>("text", "")};
    if (sheet.Has("feature")) {
        place.feature = sheet["feature"].OneOf<Feature>(
            {"monument",     "cathedral",     "market",   "gardens",       "walk",
             "hill",         "lighthouse",    "carPark",  "petrolStation", "garage",
             "buildingSite", "containerYard", "tankFarm", "dock",          "quarry",
             "dragStrip",    "testLot",       "driftPad", "paddock",       "ramp",
             "gantry",       "billboard"});
    }
    return place;
}

}  // namespace

// Districts, places and spawn points are appended, so `plan` should come in empty. Districts keep
// the sheet's order, which decides between two that overlap.
void ReadSheet(const Sheet& sheet, Plan& plan) {
    plan.seed = sheet.Require<int>("seed");
    plan.size = sheet.Require<float>("size");
    plan.shore = sheet.Require<float>("shore");
    plan.river = ReadPath(sheet["river"]);
    plan.roads = ReadRoads(sheet);
    for (const Sheet& item : sheet["districts"].Items())
        plan.districts.push_back(ReadDistrict(item));
    for (const Sheet& item : sheet["places"].Items()) plan.places.push_back(ReadPlace(item));
    for (const Sheet& item : sheet["spawnPoints"].Items())
        plan.spawnPoints.push_back(ReadPlot(item));
    plan.shopNames = sheet.Require<std::vector<std::string>>("shopNames");
    plan.firmNames = sheet.Require<std::vector<std::string>>("firmNames");
    if (plan.shopNames.empty()) sheet["shopNames"].Fail("needs at least one name");
    if (plan.firmNames.empty()) sheet["firmNames"].Fail("needs at least one name");
}

}  // namespace Tarmavion::Content::City
