#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "procedural/cars/body/patch.h"
#include "procedural/cars/running_gear.h"

/// What a file in assets/cars/ holds; docs/cars.md explains how to draw one. Lengths are metres in
/// the car's axes, and only the right half is described.
namespace Tarmavion::Content {

using Outline = std::vector<engine::Vec2>;

struct WheelStyle {
    float radius = 0.32f;
    float width = 0.22f;
    float rimRadius = 0.22f;
    int spokes = 5;
    float spokeWidth = 0.04f;
    float fork = 0.0f;   ///< degrees between the two prongs of each spoke; 0 is one prong
    float dish = 0.02f;  ///< how far the hub lies behind the lip
    bool knobbly = false;
    engine::Color color = engine::Color::Hex(0xC9CDD2);
};

struct Axles {
    float wheelbase = 2.6f;
    float track = 1.5f;
    float archGap = 0.045f;       ///< around the tyre
    float archLift = 0.0f;        ///< of the arch's centre above the hub
    float archSquareness = 2.0f;  ///< 2 is a circle
    float flare = 0.02f;          ///< how far the lip stands out
    Finish lip = Finish::Paint;
};

/// The body below the windows: rings from the sill to the shoulder, and a deck on the last one.
struct HullShape {
    /// A share of the height from sill to belt, and how far it lies inside the extremes.
    struct Ring {
        float height, side, nose, tail;
    };

    float nose = 0.0f, tail = 0.0f;  ///< z
    float halfWidth = 0.0f;
    engine::Vec2 noseCorner, tailCorner;   ///< radii across and along
    float noseBow = 0.0f, tailBow = 0.0f;  ///< how far the corners are swept back
    std::vector<Ring> rings;
    int claddingRings = 0;  ///< so many bands from the sill up are plastic

    // Over z
    engine::Curve sill, belt;
    engine::Curve width;  ///< a share of `halfWidth`
    engine::Curve hump;   ///< lifts or sinks the middle of the deck
    float crown = 0.04f;
};

struct GlasshouseShape {
    /// A post between side windows.
    struct Pillar {
        float z = 0.0f;     ///< at the belt
        float lean = 0.0f;  ///< backward, for each metre of height
        float width = 0.08f;
        Finish finish = Finish::Black;
    };

    /// The edge of the roof from the foot of the windscreen to that of the back window, as
    /// (z, y, how far that corner is rounded off). It must be convex.
    std::vector<engine::Vec3> line;
    float ledge = 0.02f;       ///< of deck left beside it
    float tumblehome = 0.16f;  ///< how much narrower it is at the top
    float taper = 0.05f;       ///< and at the back
    float crown = 0.045f;
    float edgeRadius = 0.05f;
    float screenBow = 0.2f, backBow = 0.1f;

    float windscreenTop = 0.0f;  ///< a height on the line
    engine::Vec2 backWindow;     ///< its lowest and highest
    Outline sideWindows;         ///< from the side, and trimmed to the roof and the belt
    std::vector<Pillar> pillars;
    Finish seal = Finish::Black, screenSeal = Finish::Black;
    Finish roof = Finish::Paint;
};

/// Something drawn on the skin: a lamp, a grille, a stripe.
struct Feature {
    enum class Facing { Front, Rear, Side, Top };

    Facing facing = Facing::Front;
    Outline outline;
    /// Limits it along the line of sight: metres from that end, the least x, or the least y.
    float reach = 0.0f;
    Finish finish = Finish::Black;
    float lift = 0.003f;  ///< below 0 it is sunk, and what follows is drawn on its floor
};

/// The panels on which a solid can ride.
enum class Mount { Body, Hood, Trunk, Spoiler, FrontBumper, RearBumper };

/// Something bolted on: a wing, a roof rail, a cargo box.
struct Solid {
    enum class Shape { Box, Tube, Prism };

    Shape shape = Shape::Box;
    engine::Vec3 center, size, turn;  ///< a prism takes its place and width along x from these
    std::vector<engine::Vec3> path;
    Outline side;
    engine::Vec2 sweep;  ///< (z, y) by which the ends of a prism curve away from its middle
    float taper = 0.0f;  ///< the share of its height that they lose
    float radius = 0.0f;
    Finish finish = Finish::Black;
    Mount mount = Mount::Body;
    bool paired = false;  ///< it has a mirror image on the left
    bool collides = false;
};

/// A hood or a trunk lid, on the plan before its corners are swept back.
struct Lid {
    float halfWidth = 0.0f, front = 0.0f, back = 0.0f;
    float bottom = 0.0f;
    std::optional<float> roofHinge;  ///< the z from which it takes the back window with it
    float openAngle = 55.0f;
};

struct CabinLayout {
    engine::Vec3 hips;  ///< the passenger's
    float scale = 1.0f;
    float back = 0.0f;  ///< the z at which the parcel shelf begins
    bool rearSeats = true;
    engine::Color upholstery = engine::Color::Hex(0x44474E);
    engine::Color accent = engine::Color::Hex(0x9A9EA6);
    engine::Vec3 engine;  ///< the middle of its top
};

struct CarSheet {
    std::string name;
    engine::Color paint;
    float metallic = 0.0f;
    engine::Color calipers = engine::Color::Hex(0x55585E);

    WheelStyle wheel;
    Axles axles;
    HullShape hull;
    GlasshouseShape glasshouse;
    std::vector<Feature> features;
    std::vector<Solid> solids;

    std::vector<Outline> doors;  ///< from the side, the front one first
    Lid hood;
    std::optional<Lid> trunk;
    engine::Vec2 bumperTops;  ///< front and rear
    Finish handles = Finish::Paint, mirrors = Finish::Paint;
    engine::Vec2 plateHeights;  ///< front and rear
    std::vector<engine::Vec3> exhausts;
    std::optional<engine::Vec3> spareWheel, hitch;
    /// For a body that ends short of its chassis: the right-hand end of a plain row of lamps.
    std::optional<engine::Vec3> rearLampRow;
    CabinLayout cabin;

    RunningGear gear;
    bool supercharged = false;  ///< only adds the whine
    bool adaptiveDamping = false;
};

struct TrailerSheet {
    std::string name;
    engine::Color paint;
    float mass = 0.0f;
    engine::Vec3 centerOfMass, coupling, rearLampRow;
    WheelStyle wheel;
    std::vector<engine::Vec3> hubs;  ///< on the right
    std::vector<Solid> solids, legs;
};

void ReadSheet(const engine::Sheet& sheet, CarSheet& car);
void ReadSheet(const engine::Sheet& sheet, TrailerSheet& trailer);
void ReadSheet(const engine::Sheet& sheet, WheelStyle& wheel);

}  // namespace Tarmavion::Content
