/*
 * Reads cars, trailers and wheels from data sheets into the plain structures that the mesh
 * builders work from. The Fields tables pair optional keys with members for ReadFields, while the
 * ReadSheet functions and their helpers fetch the required keys and check them. A value that
 * breaks a rule is reported through Fail on the entry it came from. Outlines are rounded and
 * repeated items written out during reading, so the lists in the result are already complete.
 */
#include "procedural/cars/body/car_sheet.h"

#include <algorithm>

#include "engine/core/sheet.h"

namespace Tarmavion::Content {

using namespace engine;

// The keys of each part of a car's sheet that may be left out; what must be there, and what
// is checked against other keys, is read by hand below.

constexpr auto Fields(std::type_identity<Axles>) {
    using engine::Member;
    using R = Axles;
    // The string is the key in the sheet and the pointer is the member it fills. Renaming a member
    // needs only the pointer changed; changing the string changes what the sheets must say.
    return std::tuple{
        Member("archGap", &R::archGap),
        Member("archLift", &R::archLift),
        Member("archSquareness", &R::archSquareness),
        Member("flare", &R::flare),
        Member("lip", &R::lip),
    };
}

// The hump may be left out too, but it is a curve built from a list of keys, so HullOf reads it by
// hand.
constexpr auto Fields(std::type_identity<HullShape>) {
    using engine::Member;
    using R = HullShape;
    return std::tuple{
        Member("noseBow", &R::noseBow),
        Member("tailBow", &R::tailBow),
        Member("claddingRings", &R::claddingRings),
        Member("crown", &R::crown),
    };
}

constexpr auto Fields(std::type_identity<GlasshouseShape>) {
    using engine::Member;
    using R = GlasshouseShape;
    return std::tuple{
        Member("ledge", &R::ledge),           Member("tumblehome", &R::tumblehome),
        Member("taper", &R::taper),           Member("crown", &R::crown),
        Member("edgeRadius", &R::edgeRadius), Member("screenBow", &R::screenBow),
        Member("backBow", &R::backBow),       Member("seal", &R::seal),
        Member("screenSeal", &R::screenSeal), Member("roof", &R::roof),
    };
}

// The hips, the back and the engine's place have no entry here because CabinOf requires them.
constexpr auto Fields(std::type_identity<CabinLayout>) {
    using engine::Member;
    using R = CabinLayout;
    return std::tuple{
        Member("scale", &R::scale),
        Member("rearSeats", &R::rearSeats),
        Member("upholstery", &R::upholstery),
        Member("accent", &R::accent),
    };
}

// The radius, width and rim radius are missing here because ReadSheet requires them and compares
// two of them.
constexpr auto Fields(std::type_identity<WheelStyle>) {
    using engine::Member;
    using R = WheelStyle;
    return std::tuple{
        Member("spokes", &R::spokes),   Member("spokeWidth", &R::spokeWidth),
        Member("fork", &R::fork),       Member("dish", &R::dish),
        Member("knobbly", &R::knobbly), Member("color", &R::color),
    };
}

// Only for keys at the top of the sheet. Other optional members, such as handles or
// adaptiveDamping, lie in nested parts and are read from there.
constexpr auto Fields(std::type_identity<CarSheet>) {
    using engine::Member;
    using R = CarSheet;
    return std::tuple{
        Member("metallic", &R::metallic),
        Member("calipers", &R::calipers),
    };
}

namespace {

template <class T>
std::vector<T> ListOfAtLeast(const Sheet& sheet, size_t fewest) {
    auto list = sheet.As<std::vector<T>>();
    // Callers rely on this minimum, as HullOf does when it looks at the last ring.
    if (list.size() < fewest) sheet.Fail("needs at least " + std::to_string(fewest) + " entries");
    return list;
}

float Positive(const Sheet& sheet) {
    const auto value = sheet.As<float>();
    // Zero is refused as well as anything negative.
    if (value <= 0.0f) sheet.Fail("must be above 0");
    return value;
}

template <class T>
void ReadIfThere(const Sheet& sheet, std::string_view key, std::optional<T>& field) {
    // Without the key the optional stays as it was, so a car that has no such part can be told
    // from one with a part at zero.
    if (sheet.Has(key)) field = sheet.Require<T>(key);
}

std::vector<Sheet> ItemsIfThere(const Sheet& sheet, std::string_view key) {
    // A missing key counts as an empty list, so the callers' loops simply do nothing.
    return sheet.Has(key) ? sheet[key].Items() : std::vector<Sheet>();
}

Curve CurveOf(const Sheet& sheet) {
    Curve curve;
    // A single key is enough. The x of each pair is the place on the curve and y the value there.
    for (const Vec2& key : ListOfAtLeast<Vec2>(sheet, 1)) curve.AddKey(key.x, key.y);
    return curve;
}

Axles AxlesOf(const Sheet& sheet) {
    // The two required lengths fill the first members in order of declaration, so that order
    // matters here; ReadFields then adds the optional ones.
    Axles axles{Positive(sheet["wheelbase"]), Positive(sheet["track"])};
    sheet.ReadFields(axles);
    return axles;
}

HullShape HullOf(const Sheet& sheet) {
    HullShape hull;
    hull.nose = sheet.Require<float>("nose");
    hull.tail = sheet.Require<float>("tail");
    // The nose must have the greater value: a nose at 2.2 with a tail at -2.1 passes, while equal
    // values fail.
    if (hull.tail >= hull.nose) sheet["tail"].Fail("must lie behind the nose");
    hull.halfWidth = Positive(sheet["halfWidth"]);
    hull.noseCorner = sheet.Require<Vec2>("noseCorner");
    hull.tailCorner = sheet.Require<Vec2>("tailCorner");
    sheet.ReadFields(hull);
    for (const Vec4& ring : ListOfAtLeast<Vec4>(sheet["rings"], 4)) {
        hull.rings.push_back({ring[0], ring[1], ring[2], ring[3]});
    }
    // There is a last ring to look at because at least four are required above. Comparing exactly
    // works, since 1 has an exact float value.
    if (hull.rings.back().height != 1.0f) sheet["rings"].Fail("must end at height 1");
    hull.sill = CurveOf(sheet["sill"]);
    hull.belt = CurveOf(sheet["belt"]);
    hull.width = CurveOf(sheet["width"]);
    if (sheet.Has("hump")) hull.hump = CurveOf(sheet["hump"]);
    return hull;
}

GlasshouseShape GlasshouseOf(const Sheet& sheet) {
    GlasshouseShape shape;
    shape.line = ListOfAtLeast<Vec3>(sheet["line"], 4);
    sheet.ReadFields(shape);
    shape.windscreenTop = Positive(sheet["windscreenTop"]);
    shape.backWindow = sheet.Require<Vec2>("backWindow");
    // Rounded once here, with a radius of 0.06 unless the sheet gives its own under "round".
    shape.sideWindows =
        Rounded(ListOfAtLeast<Vec2>(sheet["sideWindows"], 3), sheet.Get("round", 0.06f));
    for (const Sheet& pillar : ItemsIfThere(sheet, "pillars")) {
        shape.pillars.push_back({pillar.Require<float>("z"), pillar.Get("lean", 0.0f),
                                 Positive(pillar["width"]), pillar.Get("finish", Finish::Black)});
    }
    return shape;
}

/// One that touches the centre line goes on across it.
Outline OutlineOf(const Sheet& sheet, bool fromTheSide) {
    Outline outline;
    if (sheet.Has("circle")) {
        const auto circle = sheet.Require<Vec3>("circle");
        // Small circles, below a radius of 0.05, make do with 10 sides. The points start at the
        // top, where the sine is 0 and the cosine 1.
        const int sides = circle.z < 0.05f ? 10 : 14;
        for (int i = 0; i < sides; ++i) {
            const float angle = 2.0f * Pi * i / sides;
            outline.push_back(Vec2(circle) + Vec2(std::sin(angle), std::cos(angle)) * circle.z);
        }
    } else if (sheet.Has("rect")) {
        const auto rect = sheet.Require<Vec4>("rect");
        outline = Rectangle({rect[0], rect[1]}, {rect[2], rect[3]});
    } else {
        outline = ListOfAtLeast<Vec2>(sheet["outline"], 3);
    }
    // Only an x of exactly 0 counts as touching; a point at 0.01 leaves the outline on its own
    // side. Outlines seen from the side are never mirrored.
    if (!fromTheSide && std::ranges::any_of(outline, [](Vec2 p) { return p.x == 0.0f; })) {
        // Goes over a copy, because appending to the outline may move its storage and would break
        // a loop over the outline itself.
        for (const Vec2& point : Outline(outline)) outline.emplace_back(-point.x, point.y);
    }
    return Rounded(outline, sheet.Get("round", 0.0f));
}

void AddFeatures(const Sheet& sheet, Feature::Facing facing, float reach, CarSheet& car) {
    // The reach passed in is only the default for this facing; a "reach" in the sheet takes its
    // place.
    Feature feature{facing, OutlineOf(sheet, facing == Feature::Facing::Side),
                    sheet.Get("reach", reach), sheet.Require<Finish>("finish")};
    sheet.Read("lift", feature.lift);
    // The feature is stored first and moved afterwards, so the first copy stays where the sheet
    // puts it. A repeat of 3 with a step of (0.1, 0) gives copies at 0, 0.1 and 0.2, and a repeat
    // of 0 gives none.
    for (int i = sheet.Get("repeat", 1); i > 0; --i) {
        car.features.push_back(feature);
        for (Vec2& point : feature.outline) point += sheet.Get("step", Vec2(0.0f));
    }
}

Solid SolidOf(const Sheet& sheet) {
    Solid solid;
    if (sheet.Has("tube")) {
        solid.shape = Solid::Shape::Tube;
        solid.path = ListOfAtLeast<Vec3>(sheet["tube"], 2);
        solid.radius = Positive(sheet["radius"]);
    } else if (sheet.Has("prism")) {
        solid.shape = Solid::Shape::Prism;
        solid.side = ListOfAtLeast<Vec2>(sheet["prism"], 3);
        // Only x is read for the centre, since the outline of the prism already gives its place in
        // the other two directions.
        sheet.Read("x", solid.center.x);
        sheet.Read("sweep", solid.sweep);
        sheet.Read("taper", solid.taper);
        solid.size.x = Positive(sheet["width"]);
    } else {
        // With neither "tube" nor "prism" the solid is a box, and its shape keeps the default. Its
        // "round" goes into the same member as a tube's radius.
        solid.center = sheet.Require<Vec3>("box");
        solid.size = sheet.Require<Vec3>("size");
        sheet.Read("turn", solid.turn);
        sheet.Read("round", solid.radius);
    }
    solid.finish = sheet.Require<Finish>("finish");
    // Without "on" the solid keeps its default mount.
    if (sheet.Has("on")) {
        solid.mount = sheet["on"].OneOf<Mount>(
            {"body", "hood", "trunk", "spoiler", "frontBumper", "rearBumper"});
    }
    sheet.Read("paired", solid.paired);
    sheet.Read("collides", solid.collides);
    return solid;
}

std::vector<Solid> SolidsOf(const Sheet& sheet, std::string_view key) {
    std::vector<Solid> solids;
    for (const Sheet& item : ItemsIfThere(sheet, key)) {
        Solid solid = SolidOf(item);
        for (int i = item.Get("repeat", 1); i > 0; --i) {
            solids.push_back(solid);
            // Moves the working copy only, after it was stored, so each solid in the list lies one
            // step beyond the one before it.
            solid.center += item.Get("step", Vec3(0.0f));
        }
    }
    return solids;
}

Lid LidOf(const Sheet& sheet) {
    Lid lid;
    lid.halfWidth = Positive(sheet["halfWidth"]);
    lid.front = sheet.Require<float>("front");
    lid.back = sheet.Require<float>("back");
    lid.bottom = sheet.Require<float>("bottom");
    // Stays empty for a lid whose sheet names no such hinge.
    ReadIfThere(sheet, "roofHinge", lid.roofHinge);
    sheet.Read("openAngle", lid.openAngle);
    return lid;
}

CabinLayout CabinOf(const Sheet& sheet) {
    CabinLayout cabin;
    cabin.hips = sheet.Require<Vec3>("hips");
    cabin.back = sheet.Require<float>("back");
    cabin.engine = sheet.Require<Vec3>("engine");
    sheet.ReadFields(cabin);
    return cabin;
}

void ReadPanels(const Sheet& sheet, CarSheet& car) {
    for (const Sheet& door : sheet["doors"].Items()) {
        // Each door is an outline of its own, with corners rounded by a fixed 0.04.
        car.doors.push_back(Rounded(ListOfAtLeast<Vec2>(door, 3), 0.04f));
    }
    if (car.doors.empty() || car.doors.size() > 2) sheet["doors"].Fail("must be one or two");
    // The pillars come from the glasshouse, so ReadSheet must read that before it calls this.
    if (car.doors.size() > 1 && car.glasshouse.pillars.empty())
        sheet["doors"].Fail("need a pillar between them");
    car.hood = LidOf(sheet["hood"]);
    // A car may do without a trunk lid, but the hood is required.
    if (sheet.Has("trunk")) car.trunk = LidOf(sheet["trunk"]);
    car.bumperTops = sheet.Require<Vec2>("bumperTops");
    car.plateHeights = sheet.Require<Vec2>("plateHeights");
    sheet.Read("handles", car.handles);
    sheet.Read("mirrors", car.mirrors);
}

}  // namespace

void ReadSheet(const Sheet& sheet, WheelStyle& wheel) {
    wheel.radius = Positive(sheet["radius"]);
    wheel.width = Positive(sheet["width"]);
    wheel.rimRadius = Positive(sheet["rimRadius"]);
    // Equal radii are refused too, since they would leave no tyre around the rim.
    if (wheel.rimRadius >= wheel.radius) sheet["rimRadius"].Fail("must be below the radius");
    sheet.ReadFields(wheel);
}

void ReadSheet(const Sheet& sheet, CarSheet& car) {
    car.name = sheet.Require<std::string>("name");
    car.paint = sheet.Require<Color>("paint");
    sheet.ReadFields(car);
    car.wheel = sheet.Require<WheelStyle>("wheel");
    car.axles = AxlesOf(sheet["axles"]);
    car.hull = HullOf(sheet["hull"]);
    car.glasshouse = GlasshouseOf(sheet["glasshouse"]);
    ReadPanels(sheet["panels"], car);

    using enum Feature::Facing;
    // The four views go into one list, in this order, and each feature carries its facing. The
    // number is the reach used where an item gives none.
    for (const Sheet& item : ItemsIfThere(sheet, "top")) AddFeatures(item, Top, 0.55f, car);
    for (const Sheet& item : ItemsIfThere(sheet, "side")) AddFeatures(item, Side, 0.6f, car);
    for (const Sheet& item : ItemsIfThere(sheet, "front")) AddFeatures(item, Front, 0.55f, car);
    for (const Sheet& item : ItemsIfThere(sheet, "rear")) AddFeatures(item, Rear, 0.45f, car);
    car.solids = SolidsOf(sheet, "solids");
    car.exhausts = ListOfAtLeast<Vec3>(sheet["exhausts"], 1);
    ReadIfThere(sheet, "spareWheel", car.spareWheel);
    ReadIfThere(sheet, "hitch", car.hitch);
    ReadIfThere(sheet, "rearLampRow", car.rearLampRow);
    car.cabin = CabinOf(sheet["cabin"]);

    car.gear = sheet.Require<RunningGear>("runningGear");
    // These two stand among the running gear in the sheet but are kept on the car itself.
    sheet["runningGear"].Read("adaptiveDamping", car.adaptiveDamping);
    sheet["runningGear"].Read("supercharged", car.supercharged);
}

void ReadSheet(const Sheet& sheet, TrailerSheet& trailer) {
    trailer.name = sheet.Require<std::string>("name");
    trailer.paint = sheet.Require<Color>("paint");
    trailer.mass = Positive(sheet["mass"]);
    trailer.centerOfMass = sheet.Require<Vec3>("centerOfMass");
    trailer.coupling = sheet.Require<Vec3>("coupling");
    trailer.rearLampRow = sheet.Require<Vec3>("rearLampRow");
    trailer.wheel = sheet.Require<WheelStyle>("wheel");
    trailer.hubs = ListOfAtLeast<Vec3>(sheet["hubs"], 1);
    trailer.solids = SolidsOf(sheet, "solids");
    // In the same form as the other solids, but in a list of their own, so the legs can be handled
    // apart from the rest of the trailer.
    trailer.legs = SolidsOf(sheet, "legs");
}

}  // namespace Tarmavion::Content
