/*
 * Dresses one stretch of road between two junctions. BuildStreet splits it into two sides, each
 * with a path that runs in its own direction of travel, so the helpers can treat the right as the
 * pavement and the end as the junction ahead. Each side then gets lane lines, junction markings,
 * furniture and parked cars, while the median and any bunting are built once for the whole
 * stretch. All random choices draw on one generator, so changing the order of the steps changes
 * the street.
 */
#include "procedural/city/land/streets.h"

namespace Tarmavion::Content::City {
namespace {

using namespace engine;
using namespace Palette;

constexpr float LineWidth = 0.16f;      ///< metres
constexpr float CrossingLength = 3.2f;  ///< metres along the road
constexpr float StopLineAt = 4.6f;      ///< metres before a junction
// Metres between the slots along a pavement, each of which holds a lamp, a tree, a seat or
// nothing.
constexpr float FurnitureSpacing = 11.0f;

/// One direction of a stretch: what lies on the right of its centre line.
struct Side {
    Path path;  ///< clear of junctions
    // These are references, so the road and the layout must outlive the side.
    const RoadKind& kind;
    const Block& block;
    bool yields;
};

const Block& BlockBeside(const Path& path, const RoadKind& kind, const Layout& layout) {
    // Looks 3 metres past the road's edge, halfway along. Where no block is found, the outskirts
    // stand in, so the result is valid in either case.
    const Vec2 point = StationAt(path, LengthOf(path) / 2).Beside(kind.HalfWidth() + 3.0f);
    const Block* block = layout.BlockAt(point);
    return block ? *block : layout.outskirts;
}

void PaintLanes(MeshBuilder& paint, const Path& path, const RoadKind& kind) {
    paint.Paint(White);
    // Lines separate neighbouring lanes, so a single lane gets none and two lanes get one.
    for (int lane = 1; lane < kind.lanes; ++lane) {
        Dashes(paint, Shifted(path, kind.medianWidth / 2 + lane * RoadKind::LaneWidth), LineWidth,
               3, 9);
    }
    Ribbon(paint, Shifted(path, kind.LanesEdge()), kind.parking ? LineWidth * 0.6f : LineWidth);
    if (kind.medianWidth > 0.0f) {
        // A planted island fills the whole median and would cover a line inside it, so the line
        // moves out onto the road. Other medians leave room for it just within their edge.
        const float out = kind.median == Median::Trees ? 0.2f : -0.1f;
        Ribbon(paint.Paint(Yellow), Shifted(path, kind.medianWidth / 2 + out), LineWidth);
    }
}

void PaintArrow(MeshBuilder& paint, Vec2 point, float heading) {
    // The shaft runs from 2.4 metres behind the point up to it, and the head reaches 1.7 metres
    // beyond.
    paint.Push(AtHeight(point, 0), Euler(0, heading, 0)).Plane({0, 0, -1.2f}, {0.22f, 2.4f});
    paint.Triangle({-0.5f, 0, 0}, {0, 0, 1.7f}, {0.5f, 0, 0}).Pop();
}

/// The end of the side at which its traffic meets a junction.
void MarkJunction(Model& model, const Side& side, bool hasCrossings) {
    const RoadKind& kind = side.kind;
    const float length = LengthOf(side.path), inside = kind.medianWidth / 2;
    MeshBuilder& paint = model.markings.Paint(White);
    if (hasCrossings) {
        const Station at = StationAt(side.path, length - CrossingLength / 2);
        const float reach = kind.HalfWidth() - 0.3f;
        // The path here runs across the road, so the dash's width is the crossing's length and its
        // stripes lie along the traffic. On a 50 metre side the crossing covers the last 3.2
        // metres, and the stop line lies at 45.4.
        Dashes(paint, {at.Beside(-reach), at.Beside(reach)}, CrossingLength, 0.55f, 1.1f);
    }
    if (!side.yields && !hasCrossings) return;

    const Station stop = StationAt(side.path, length - StopLineAt);
    // It covers this direction's lanes and stops at the median, as oncoming traffic has its own
    // line at the other end.
    Ribbon(paint, {stop.Beside(inside), stop.Beside(kind.LanesEdge())}, 0.4f);
    for (int lane = 0; kind.lanes > 1 && lane < kind.lanes; ++lane) {
        const Station at = StationAt(side.path, length - 13.0f);
        PaintArrow(paint, at.Beside(kind.LaneMiddle(lane)), at.Heading());
    }
    // Signals take precedence over a give-way sign. A single-lane road outside downtown gets no
    // signals even with crossings.
    const bool signals = hasCrossings && (kind.lanes > 1 || side.block.use == LandUse::Downtown);
    if (signals || side.yields) {
        model.Place(signals ? Prop::TrafficLight : Prop::GiveWaySign,
                    AtHeight(stop.Beside(kind.HalfWidth() + 0.9f), 0), stop.Heading() + 180.0f);
    }
}

std::optional<Prop> StreetTreeOf(const Side& side, const Plan& plan) {
    const Vec2 middle = StationAt(side.path, LengthOf(side.path) / 2).point;
    // Trees are left out close to the river's line, which keeps them off the bridges.
    if (DistanceTo(plan.river, middle) < 15.0f) return std::nullopt;
    switch (side.block.use) {
        case LandUse::Downtown:
        case LandUse::Apartments:
        case LandUse::Tarmac:
        case LandUse::River: return Prop::Lime;
        case LandUse::Square: return Prop::Cherry;
        case LandUse::Park: return Prop::Oak;
        case LandUse::Outskirts:
            if (middle.y < plan.shore && side.kind.median == Median::Lines) return Prop::Palm;
            return std::nullopt;
        default: return std::nullopt;
    }
}

/// What fills the gaps between lamps and trees.
std::optional<Prop> SeatingOf(const Side& side, Random& random) {
    switch (side.block.use) {
        case LandUse::OldTown:
        case LandUse::Square: return random.Chance(0.6f) ? random.Pick(Parasols) : Prop::Bench;
        case LandUse::Downtown:
        case LandUse::Apartments:
        case LandUse::Park:
            return side.kind.lanes > 1 && random.Chance(0.4f) ? Prop::BusShelter : Prop::Bench;
        case LandUse::River: return Prop::Bench;
        default: return std::nullopt;
    }
}

void Furnish(Model& model, const Side& side, const Layout& layout, Random& random) {
    const LandUse use = side.block.use;
    const bool quaint =
        side.kind.lanes == 1 && (use == LandUse::OldTown || use == LandUse::Square ||
                                 use == LandUse::Park || use == LandUse::Suburb);
    const bool lit = side.block.IsInTown() || side.kind.lanes > 1;
    const std::optional<Prop> tree = StreetTreeOf(side, layout.plan);
    const std::vector<Station> stations = StationsAlong(side.path, FurnitureSpacing);
    // Slot 0 lies nearest to the junction behind and stays empty.
    for (size_t slot = 1; slot < stations.size(); ++slot) {
        const Station& at = stations[slot];
        const auto footAt = [&](float fromKerb) {
            return AtHeight(at.Beside(side.kind.HalfWidth() + fromKerb), side.block.Level());
        };
        // The road is on the left of the pavement, a quarter turn back from the direction of
        // travel.
        const float toRoad = at.Heading() - 90.0f;
        if (layout.IsReserved(OnGround(footAt(1.1f)), 4.5f)) continue;
        // Lamps take slots 1, 5, 9 and so on, 44 metres apart, or 1, 4, 7 on quaint streets, 33
        // metres apart. An unlit street leaves these slots empty. Of the rest, even ones get trees
        // where the street has them, and the others may get a seat.
        if (slot % (quaint ? 3 : 4) == 1) {
            if (lit) model.Place(quaint ? Prop::Lantern : Prop::StreetLamp, footAt(1.0f), toRoad);
            if (side.kind.lanes > 1 && side.block.IsInTown())
                model.Place(Prop::Banner, footAt(1.0f), toRoad);
        } else if (tree && slot % 2 == 0) {
            model.Place(*tree, footAt(1.3f), random.Range(0, 360), random.Range(0.8f, 1.05f));
        } else if (const std::optional<Prop> seat = SeatingOf(side, random);
                   seat && random.Chance(0.6f)) {
            model.Place(*seat, footAt(1.8f), toRoad);
        }
    }
}

/// Strings of pennants from the houses on one side to those on the other.
void HangBunting(Model& model, const Path& path, float reach) {
    constexpr int pennants = 22;
    constexpr Color colors[] = {Red, White, Yellow, Teal, Orange, Blue};
    for (const Station& at : StationsAlong(path, 32.0f)) {
        const auto point = [&](float pennant) {
            // Runs from -1 on one side to 1 on the other. Squaring it lets the string sag from 9.1
            // metres at the houses to 7.4 in the middle, and the shift along the road hangs it at
            // a slant.
            const float across = 2 * pennant / pennants - 1;
            return AtHeight(at.Beside(across * reach) + at.forward * across * 3.0f,
                            7.4f + 1.7f * Square(across));
        };
        for (int i = 0; i < pennants; ++i) {
            const Vec3 tip = point(i + 0.5f) + Axis::Down * 0.75f;
            model.detail.Paint(colors[i % std::size(colors)]);
            // The same triangle is added in both orders, so that a pennant shows from either
            // direction.
            model.detail.Triangle(point(i), point(i + 1), tip)
                .Triangle(point(i + 1), point(i), tip);
        }
    }
}

void ParkCars(Model& model, const Side& side, const Layout& layout, Random& random) {
    const float length = LengthOf(side.path);
    if (!side.kind.parking || side.block.lots.empty() || length < 40.0f) return;
    // Both ends stay free for the junctions. About one slot in four is filled, so the row looks
    // loosely parked.
    for (const Station& at : StationsAlong(Cut(side.path, 10.0f, length - 12.0f), 6.2f)) {
        const Vec2 point = at.Beside(side.kind.HalfWidth() - 1.05f);
        if (random.Chance(0.24f) && !layout.IsReserved(point, 8.0f)) {
            model.Place(random.Pick(ParkedCars), AtHeight(point, 0), at.Heading());
        }
    }
}

void BuildIsland(Model& model, const Path& path, float width, bool planted, Random& random) {
    const float length = LengthOf(path), half = width / 2;
    // The straight sides stop half a width short of each end, and the path's own ends become the
    // tips. An island 4 metres wide therefore tapers over its first and last 2 metres. The path
    // must be longer than the island is wide.
    const Path middle = Cut(path, half, length - half);
    Outline outline = Shifted(middle, -half);
    outline.push_back(path.back());
    const Path back = Shifted(middle, half);
    // Going back along the right side closes the outline clockwise, with its inside on the right
    // as Band expects.
    outline.insert(outline.end(), back.rbegin(), back.rend());
    outline.push_back(path.front());

    constexpr float y = 0.13f;
    const Outline top = Inset(outline, 0.35f);
    Band(model.Ground(Surface::Asphalt, White), outline, 0, top, y);
    Fill(planted ? model.Ground(Surface::Grass, Grass) : model.Ground(Surface::Paving, Paving), top,
         y);
    if (!planted) return;
    int slot = 0;
    for (const Station& at : StationsAlong(middle, 7.5f)) {
        // Flowers and trees alternate, starting with flowers, which puts trees 15 metres apart.
        const bool tree = slot++ % 2 == 1;
        model.Place(tree ? Prop::Cherry : Prop::Flowers, AtHeight(at.point, y),
                    tree ? random.Range(0, 360) : at.Heading(), random.Range(0.8f, 1.0f));
    }
}

void BuildBarrier(Model& model, const Path& path) {
    constexpr Vec2 profile[] = {{-0.35f, 0}, {-0.12f, 0.85f}, {0.12f, 0.85f}, {0.35f, 0}};
    const float length = LengthOf(path);
    // Rounding up keeps pieces at 8 metres or less: 20 metres give three of about 6.7, in
    // alternating shades.
    const int pieces = CeilToInt(length / 8.0f);
    for (int i = 0; i < pieces; ++i) {
        model.body.Paint(Concrete.Shaded(i % 2 ? 1.0f : 1.1f));
        Sweep(model.body, Cut(path, length * i / pieces, length * (i + 1) / pieces), profile);
    }
    // The fence is one plain box along the whole path, simpler than the tapered pieces that are
    // seen.
    Sweep(model.fence, path, {{-0.3f, 0}, {-0.3f, 1.0f}, {0.3f, 1.0f}, {0.3f, 0}});
    // The swept profile is open at its ends, and these posts stand over them.
    for (Vec2 end : {path.front(), path.back()})
        Prism(model.solid.Paint(Yellow), Ellipse(Vec2(0.5f), 8, end), 0, 1.0f);
}

void BuildMedian(Model& model, const Path& path, const RoadKind& kind, bool onBridge,
                 Random& random) {
    switch (kind.median) {
        case Median::Dashes:
        case Median::OneWay:
            Dashes(model.markings.Paint(White), path, LineWidth, 2.5f, 7.0f);
            break;
        case Median::Trees: BuildIsland(model, path, kind.medianWidth, !onBridge, random); break;
        case Median::Barrier: BuildBarrier(model, Cut(path, 8.0f, LengthOf(path) - 8.0f)); break;
        // Nothing is left to do, because PaintLanes has already drawn the lines beside the median.
        case Median::Lines: break;
    }
}

}  // namespace

void BuildStreet(Model& model, const Stretch& stretch, const Layout& layout, Random& random) {
    const RoadKind& kind = stretch.road->kind;
    const float length = LengthOf(stretch.clear);
    // Both ends need room for a stop line with 2 metres between them, so anything shorter than
    // 11.2 metres stays bare.
    if (length < 2 * StopLineAt + 2.0f) return;

    // Reversing the path puts the other half of the road on the right and makes the stretch's
    // start the end of that side.
    const Path back(stretch.clear.rbegin(), stretch.clear.rend());
    const Side sides[] = {
        {stretch.clear, kind, BlockBeside(stretch.clear, kind, layout), stretch.yieldsAtEnd},
        {back, kind, BlockBeside(back, kind, layout), stretch.yieldsAtStart}};
    const bool hasCrossings =
        sides[0].block.IsInTown() && sides[1].block.IsInTown() && kind.median != Median::OneWay;
    // Lane lines and the median stop at the stop line, so that they do not run through the
    // crossing.
    const float margin = hasCrossings ? StopLineAt : 0.0f;
    for (const Side& side : sides) {
        PaintLanes(model.markings, Cut(side.path, margin, length - margin), kind);
        MarkJunction(model, side, hasCrossings);
        Furnish(model, side, layout, random);
        ParkCars(model, side, layout, random);
    }
    if (kind.lanes == 1 && sides[0].block.use == LandUse::OldTown &&
        sides[1].block.use == LandUse::OldTown) {
        // The reach includes the pavement, so that the strings end at the house fronts.
        HangBunting(model, stretch.clear, kind.HalfWidth() + PavementWidth);
    }
    BuildMedian(model, Cut(stretch.clear, margin, length - margin), kind,
                sides[0].block.use == LandUse::River, random);
}

}  // namespace Tarmavion::Content::City
