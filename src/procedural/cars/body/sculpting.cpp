/*
 * Turns a car sheet into a body by cutting the hull and glasshouse skin and adding parts to it. In
 * a Sculpture, `bare` stays whole so that arches can find the wall where `skin` already has a
 * hole, `skin` is what later steps cut and copy, and `added` collects the parts on or behind it.
 * Sculpt opens the cabin, then makes the arches, then draws the features in sheet order, so a
 * feature meets the skin as earlier ones left it. Lining builds the indoor shell separately from
 * the same skins.
 */
#include "procedural/cars/body/sculpting.h"

#include <algorithm>

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// (z, y) from the sill ahead of a wheel to the sill behind it, `grow` outside the arch's edge.
Outline ArchPath(const CarSheet& sheet, float axle, float grow, Detail detail) {
    const Axles& axles = sheet.axles;
    const float radius = sheet.wheel.radius + axles.archGap + grow;
    const float middle = sheet.wheel.radius + axles.archLift;
    const auto squared = [&](float t) {
        // A squareness of 2 gives the exponent 1 and a round arch; 4 gives 0.5, which raises cos
        // 45° from 0.71 to 0.84 and pushes the shoulders out. The sign is put back afterwards
        // because the cosine is negative behind the axle.
        return std::copysign(std::pow(std::abs(t), 2.0f / axles.archSquareness), t);
    };
    const auto sill = [&](float z) { return sheet.hull.sill.Evaluate(z) + 0.004f; };
    // The number of points depends on the detail alone, so paths with different `grow` line up as
    // rows of one grid.
    const int steps = detail == Detail::Fine ? 12 : 8;

    Outline path{{axle + radius, sill(axle + radius)}};
    for (int step = 0; step <= steps; ++step) {
        const float angle = Pi * step / steps;
        const float z = axle + radius * squared(std::cos(angle));
        path.emplace_back(z, std::max(middle + radius * squared(std::sin(angle)), sill(z) + 0.01f));
    }
    path.emplace_back(axle - radius, sill(axle - radius));
    return path;
}

std::vector<float> AxlesUnderHull(const CarSheet& sheet) {
    const float half = sheet.axles.wheelbase / 2.0f;
    // With a wheelbase of 2.6 and the tail at -1.0, -1.3 > -1.0 fails and only the front axle
    // counts.
    return -half > sheet.hull.tail ? std::vector{half, -half} : std::vector{half};
}

void CutArch(const CarSheet& sheet, float axle, Patch& skin) {
    // The lip hides the edge, so a rough one serves.
    Outline opening = ArchPath(sheet, axle, 0.035f, Detail::Coarse);
    // Lowers both ends so that the cut runs out through the sill and the floor. The limit at WellX
    // spares the floor further in.
    opening.front().y = opening.back().y = -1.0f;
    Take(skin, Region(Zones::Wall).Within(View::Side, opening).Beyond(Axis::Right, WellX(sheet)));
}

/// A lip that grows out of the wall, and the dark well behind it.
void AddArch(const CarSheet& sheet, float axle, Detail detail, Sculpture& body) {
    // (metres outside the edge, share of the flare)
    const bool moulded = sheet.axles.lip != Finish::Paint;
    const Outline profile = moulded ? Outline{{0.066f, 0}, {0.058f, 0.7f}, {0.012f, 1}, {0, 0.9f}}
                                    : Outline{{0.075f, 0}, {0.04f, 0.35f}, {0.018f, 1}, {0, 1.05f}};
    SkinGrid lip;
    for (const Vec2& step : profile) {
        auto& row = lip.emplace_back();
        for (const Vec2& place : ArchPath(sheet, axle, step.x, detail)) {
            const Ray inward{{3.0f, place.y, place.x}, Axis::Left};
            const SkinPoint missed{{WellX(sheet), place.y, place.x}, Axis::Up, Vec3(0.0f)};
            // `skin` already lacks the wall here, hence `bare`. A ray that misses falls back to
            // the inner plane of the well.
            row.push_back(Probe(body.bare, inward).value_or(missed));
            row.back().position.x += 0.001f + step.y * sheet.axles.flare;
        }
    }
    const std::vector<SkinPoint> onWall = lip.front();
    FindNormals(lip, Axis::Right);
    // FindNormals knows nothing of the wall beyond the lip. Putting the wall's own normals back
    // along the outer edge lets a painted lip blend in without a visible seam.
    if (!moulded) lip.front() = onWall;
    Join(moulded ? body.added : body.skin, Facets(lip, sheet.axles.lip, Zones::Wall));

    // The liner runs from the lip's last row straight in to WellX and there closes to a single
    // point. Its normals point into the well, and Facets winds the faces by them.
    SkinGrid well{lip.back(), lip.back(), lip.back()};
    for (size_t i = 0; i < onWall.size(); ++i) {
        const Vec3 hub(0.0f, sheet.hull.sill.Evaluate(axle), axle);
        well[1][i].position.x = WellX(sheet);
        well[2][i].position = hub + Axis::Right * WellX(sheet);
        for (auto& row : well) row[i].normal = Normalized(hub + Axis::Right - lip[0][i].position);
    }
    const Patch liner = Facets(well, Finish::Void, Zones::Inner);
    Join(body.added, liner);
    if (detail == Detail::Fine) Join(body.added, Finished(Flipped(liner), Finish::Lining));
}

Region CabinOpening(const CarSheet& sheet, Region footprint) {
    // The second limit has its signs turned and means z <= DashboardZ + 0.16.
    return footprint.Beyond(Axis::Forward, sheet.cabin.back)
        .Beyond(Axis::Back, -DashboardZ(sheet.cabin) - 0.16f);
}

/// Under the glass, the deck is the top of the dashboard and the parcel shelf.
void OpenCabin(const CarSheet& sheet, const Region& footprint, Detail detail, Sculpture& body) {
    Patch indoors = Finished(Take(body.skin, footprint), Finish::Lining);
    // Growing the region by 1 mm moves its limits off the piece's own edges, where rounding could
    // leave slivers.
    if (detail == Detail::Fine) Take(indoors, CabinOpening(sheet, footprint).Shrunk(-0.001f));
    // Zone Inner keeps these facets out of the features' regions, so Sink doesn't cut them when it
    // clears `added`.
    Join(body.added, InZone(std::move(indoors), Zones::Inner));
}

Region RegionOf(const Feature& feature, const HullShape& hull) {
    Region region;
    // At the front and rear, `reach` is a depth from the end of the hull: with the tail at -2.1
    // and a reach of 0.3, the region is z <= -1.8. At the side and top it is the x or y at which
    // the region begins.
    switch (feature.facing) {
        case Feature::Facing::Front:
            return region.Beyond(Axis::Forward, hull.nose - feature.reach)
                .Within(View::End, feature.outline);
        case Feature::Facing::Rear:
            return region.Beyond(Axis::Back, -hull.tail - feature.reach)
                .Within(View::End, feature.outline);
        case Feature::Facing::Side:
            return region.Beyond(Axis::Right, feature.reach).Within(View::Side, feature.outline);
        case Feature::Facing::Top: break;
    }
    return region.Beyond(Axis::Up, feature.reach).Within(View::Top, feature.outline);
}

bool IsSlight(const Feature& feature) {
    Vec2 min(Infinity), max(-Infinity);
    for (const Vec2& point : feature.outline)
        min = glm::min(min, point), max = glm::max(max, point);
    return std::min(max.x - min.x, max.y - min.y) < 0.06f || IsLens(feature.finish);
}

void Sink(const Feature& feature, const Region& region, Sculpture& body) {
    // Indexed by the value of `facing`, so the order has to follow that enum.
    constexpr Vec3 lookingAlong[] = {Axis::Back, Axis::Forward, Axis::Left, Axis::Down};
    const Vec3 depth = lookingAlong[static_cast<int>(feature.facing)] * -feature.lift;
    const auto sunk = [&](const SkinPoint& point) { return point.position + depth; };
    const Patch floor = Take(body.skin, region);
    // Clears away parts that lie over the hollow. It has to come before the walls of the pit are
    // added, or it would cut those too.
    Take(body.added, region);
    Join(body.added, Flipped(Rim(floor, sunk, Finish::Plastic)));
    // The sunk floor returns to `skin`, so later features can be drawn on it.
    Join(body.skin, Finished(Moved(floor, sunk), feature.finish));
}

void Draw(const Feature& feature, const HullShape& hull, Detail detail, Sculpture& body) {
    const bool fine = detail == Detail::Fine;
    if (!fine && IsSlight(feature)) return;
    const Region region = RegionOf(feature, hull);
    if (fine && feature.lift < 0.0f) return Sink(feature, region, body);

    Patch under = Copy(body.skin, region);
    std::erase_if(under, [](const Facet& facet) {
        const bool ofWindow =
            facet.zone & (Zones::Side | Zones::Roof) && facet.finish != Finish::Paint;
        return ofWindow || facet.corners[0].normal == Axis::Down;
    });
    // From afar, a hollow is only drawn on, over whatever frames it.
    const float lift = feature.lift < 0.0f ? 0.008f
                       : fine              ? feature.lift
                                           : std::min(feature.lift, 0.015f);
    const Patch face = Finished(Moved(std::move(under), AlongNormal(lift)), feature.finish);
    // A face lifted by 11 mm or less goes without sides; a thicker one gets a rim back down to the
    // skin.
    if (fine && lift > 0.011f) Join(body.added, Rim(face, AlongNormal(-lift), feature.finish));
    Join(body.added, face);
}

}  // namespace

float WellX(const CarSheet& sheet) {
    // 8 cm further in than the wheel's inner face: a track of 1.5 and a width of 0.2 give 0.57.
    return sheet.axles.track / 2.0f - sheet.wheel.width / 2.0f - 0.08f;
}

float DashboardZ(const CabinLayout& cabin) {
    return cabin.hips.z + 0.6f * cabin.scale;
}

Sculpture Sculpt(const CarSheet& sheet, Detail detail) {
    const Patch glasshouse = GlasshouseSkin(sheet.hull, sheet.glasshouse, detail);
    Sculpture body;
    body.bare = HullSkin(sheet.hull, detail);
    Join(body.bare, glasshouse);
    body.skin = body.bare;

    OpenCabin(sheet, Footprint(glasshouse), detail, body);
    for (const float axle : AxlesUnderHull(sheet)) {
        CutArch(sheet, axle, body.skin);
        AddArch(sheet, axle, detail, body);
    }
    for (const Feature& feature : sheet.features) Draw(feature, sheet.hull, detail, body);
    return body;
}

Patch Lining(const CarSheet& sheet) {
    Patch upper = GlasshouseSkin(sheet.hull, sheet.glasshouse, Detail::Coarse);
    Patch lower = HullSkin(sheet.hull, Detail::Coarse);
    // Taken while the glasshouse still has its glass, so that the footprint covers all of it.
    Take(lower, Footprint(upper));
    for (const float axle : AxlesUnderHull(sheet)) CutArch(sheet, axle, lower);
    std::erase_if(upper, [](const Facet& facet) { return facet.finish == Finish::Glass; });

    // AlongNormal needs the normals still pointing outward to move the shell inward, so flipping
    // comes last.
    Patch lining = Finished(Moved(std::move(lower), AlongNormal(-0.035f)), Finish::Lining);
    Join(lining, Finished(Moved(std::move(upper), AlongNormal(-0.008f)), Finish::Headlining));
    return Flipped(std::move(lining));
}

}  // namespace Tarmavion::Content
