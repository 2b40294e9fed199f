/*
 * Draws the interface's icons from vector shapes in code and turns them into sprites on demand.
 * IconSprite looks in an array kept for the run, and on an empty slot has Draw build the picture
 * and stores the result. Draw is one switch over the icons, helped by small functions for shapes
 * that several icons share or that need arithmetic. RegisterTextSprites goes through the same
 * array to make three of the icons usable in text.
 */
#include "content/screens/icons.h"

#include <array>

#include "engine/scene/per_run.h"
#include "engine/ui/graphics/sprite.h"

namespace Tarmavion::Content {
namespace {

using namespace engine;
using ui::Drawing;

// The pictures are laid out on a box of 24 by 24 with y pointing up, and this is its centre.
// Rotate is given no centre, so shapes that are turned are built around this point.
constexpr Vec2 Middle{12.0f, 12.0f};

Drawing Arrow() {
    return Drawing()
        .Pen(2.5f)
        .Line({{12, 4}, {12, 20}})
        .Line({{5.5, 13.5}, {12, 20}, {18.5, 13.5}});
}

Drawing Chevron() {
    return Drawing().Pen(2.8f).Line({{5, 9}, {12, 16}, {19, 9}});
}

// `reach` is half the length of a bar: 9 gives bars from 3 to 21.
Drawing Plus(float reach) {
    return Drawing()
        .Pen(2.6f)
        .Line({{12 - reach, 12}, {12 + reach, 12}})
        .Line({{12, 12 - reach}, {12, 12 + reach}});
}

std::vector<Vec2> StarPoints(Vec2 center, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones the notches between them, 36 degrees apart, which
        // makes five tips. Angle 0 points up, so the first tip is at the top. A radius of 10.4
        // puts the notches about 5 from the centre.
        points.push_back(Drawing::Polar(center, i % 2 == 0 ? radius : radius * 0.48f, i * 36.0f));
    }
    return points;
}

/// Adds `count` lines that point away from the middle.
Drawing WithSpokes(Drawing drawing, int count, float inner, float outer) {
    for (int i = 0; i < count; ++i) {
        // The float factor comes first, so the division is not cut to whole degrees. Five spokes
        // stand at 0, 72, 144, 216 and 288. With a count of zero the loop never gets here.
        const float angle = 360.0f * i / count;
        // The lines use the pen that the caller set last.
        drawing.Line({Drawing::Polar(Middle, inner, angle), Drawing::Polar(Middle, outer, angle)});
    }
    return drawing;
}

Drawing Gear() {
    Drawing gear;
    // Each bar runs through the middle and so makes two teeth. Rotate turns everything drawn so
    // far, so the first bar ends up turned by 180 degrees and the last by 45, which spreads eight
    // teeth evenly.
    for (int tooth = 0; tooth < 4; ++tooth) gear.Block({9.8, 1.5}, {14.2, 22.5}, 1.1f).Rotate(45);
    return gear.Disc(Middle, 8).Cut().Disc(Middle, 3.6f);
}

Drawing WithPerson(Drawing drawing, float x, float size, float margin = 0.0f) {
    return drawing.Disc({x, 12 + 4.8f * size}, 4.4f * size + margin)
        .Block({x - 8 * size - margin, 12 - 9 * size - margin},
               {x + 8 * size + margin, 12 - 1.4f * size + margin}, 3.7f * size + margin);
}

// One picture a line reads better than the formatter's way.
// clang-format off
Drawing Draw(Icon icon) {
    // Order matters in the chains below. A Pen width holds for the lines after it, and after Cut
    // each shape is taken out of what is already drawn, until Add switches back.
    Drawing d;
    switch (icon) {
        // The base shape points up and positive angles turn it clockwise, so -90 gives left and 90
        // right.
        case Icon::ArrowLeft: return Arrow().Rotate(-90);
        case Icon::ArrowRight: return Arrow().Rotate(90);
        case Icon::ArrowUp: return Arrow();
        case Icon::ArrowDown: return Arrow().Rotate(180);
        case Icon::ChevronLeft: return Chevron().Rotate(-90);
        case Icon::ChevronRight: return Chevron().Rotate(90);
        case Icon::ChevronUp: return Chevron();
        case Icon::ChevronDown: return Chevron().Rotate(180);
        case Icon::Close: return Plus(9).Rotate(45);
        case Icon::Check: return d.Pen(3).Line({{4, 11.5}, {9.5, 6}, {20, 17.5}});
        case Icon::Plus: return Plus(7.5f);
        case Icon::Minus: return d.Pen(2.6f).Line({{4.5, 12}, {19.5, 12}});
        case Icon::Menu:
            return d.Pen(2.4f).Line({{4, 6}, {20, 6}}).Line({{4, 12}, {20, 12}})
                .Line({{4, 18}, {20, 18}});
        case Icon::Home:
            // The door is cut from y 0, below the wall's foot at 4, so the opening runs out
            // through the bottom edge.
            return d.Polygon({{4, 4}, {4, 13.5}, {12, 21}, {20, 13.5}, {20, 4}}, 1.2f)
                .Cut().Block({9.5, 0}, {14.5, 11}, 1.2f);
        case Icon::Exit:
            return d.Line({{11, 20}, {4, 20}, {4, 4}, {11, 4}}).Line({{10, 12}, {21, 12}})
                .Line({{16.5, 16.5}, {21, 12}, {16.5, 7.5}});
        case Icon::Refresh:
            // The arc sweeps 310 degrees and ends at 415 - 360 = 55, near {18.6, 16.6}. That point
            // lies inside the arrowhead, so the two join.
            return d.Pen(2.4f).Arc(Middle, 8, 105, 415)
                .Polygon({{20.6, 20.6}, {20.6, 14.2}, {14.2, 14.2}}, 0.5f);
        case Icon::Search: return d.Ring({10.5, 13.5}, 6.5f).Pen(2.8f).Line({{15.6, 8.4}, {20.5, 3.5}});
        case Icon::Info:
            return d.Disc(Middle, 10.5f).Cut().Disc({12, 16.8}, 1.5f).Pen(2.4f)
                .Line({{12, 7}, {12, 12.5}});
        case Icon::Warning:
            return d.Polygon({{2.8, 4.5}, {12, 20.5}, {21.2, 4.5}}, 1.5f).Cut().Disc({12, 6.8}, 1.4f)
                .Line({{12, 10.8}, {12, 15.5}});
        case Icon::Play: return d.Polygon({{7.5, 5}, {7.5, 19}, {19.5, 12}}, 1.4f);
        case Icon::Pause: return d.Block({5.5, 4}, {10.2, 20}, 1.3f).Block({13.8, 4}, {18.5, 20}, 1.3f);
        case Icon::Stop: return d.Block({5, 5}, {19, 19}, 2);
        case Icon::Gear: return Gear();
        case Icon::Sliders:
            return d.Pen(2).Line({{3, 5.5}, {21, 5.5}}).Line({{3, 12}, {21, 12}})
                .Line({{3, 18.5}, {21, 18.5}})
                .Disc({9, 5.5}, 2.8f).Disc({16, 12}, 2.8f).Disc({8, 18.5}, 2.8f);
        case Icon::Edit:
            // Drawn upright with the tip down. The turn comes last so that it leans both pieces
            // together, with the tip to the lower left.
            return d.Polygon({{12, 0.5}, {9.4, 5}, {9.4, 17}, {14.6, 17}, {14.6, 5}}, 0.3f)
                .Block({9.1, 18.6}, {14.9, 23}, 1.3f).Rotate(45);
        case Icon::Trash:
            return d.Polygon({{6.5, 15}, {7.5, 3.5}, {16.5, 3.5}, {17.5, 15}}, 1)
                .Line({{4.5, 18.6}, {19.5, 18.6}}).Line({{10, 20.6}, {14, 20.6}});

        case Icon::Coin:
            return d.Disc(Middle, 11).Cut().Pen(1.3f).Ring(Middle, 8.3f)
                .Polygon(StarPoints({12, 11.8}, 4.9f), 0.4f);
        // The lower tips of a star reach only about 0.81 of its radius down. A centre at 11.2 lets
        // it span about 2.8 to 21.6, which is nearly even in the box.
        case Icon::Star: return d.Polygon(StarPoints({12, 11.2}, 10.4f), 1);
        case Icon::StarOutline: return d.Pen(1.8f).Loop(StarPoints({12, 11.2}, 10.4f));
        case Icon::Lock:
            return d.Pen(2.4f).Frame({7.8, 8}, {16.2, 21}, 4.2f).Block({4.5, 2}, {19.5, 14}, 2.4f)
                .Cut().Disc({12, 9}, 1.7f).Pen(1.6f).Line({{12, 9}, {12, 6}});
        case Icon::Trophy:
            return d.Block({6.5, 9}, {17.5, 21}, 5.4f).Block({6.5, 15}, {17.5, 22}, 0.8f).Pen(1.7f)
                .Frame({2.8, 13}, {21.2, 19.5}, 3).Pen(2.6f).Line({{12, 10}, {12, 4}})
                .Block({7, 2}, {17, 4.8}, 1);
        case Icon::Gift:
            // The ribbon is cut out of the box and lid. Add must come before the two loops, or
            // they would be cut as well and not show above the lid.
            return d.Block({4.5, 2}, {19.5, 11}, 1.2f).Block({3, 12.2}, {21, 17}, 1.2f)
                .Cut().Block({11.1, 0}, {12.9, 18}).Add().Pen(1.6f)
                .Ring({9.4, 19.4}, 2.3f).Ring({14.6, 19.4}, 2.3f);
        case Icon::Crate:
            // The cut lines start and end beyond the outline, so the grooves between the faces are
            // open at the edges.
            return d.Polygon({{12, 2.2}, {3.5, 7}, {3.5, 17}, {12, 21.8}, {20.5, 17}, {20.5, 7}}, 0.8f)
                .Cut().Pen(1.4f).Line({{1.7, 18}, {12, 12.2}, {22.3, 18}}).Line({{12, 12.2}, {12, 0}});
        case Icon::Video:
            return d.Block({1.5, 4}, {22.5, 20}, 3.5f).Cut()
                .Polygon({{10, 8.6}, {10, 15.4}, {15.6, 12}}, 0.6f);
        case Icon::Clock: return d.Ring(Middle, 9.4f).Line({{12, 17}, {12, 12}, {15.5, 9.8}});
        case Icon::Quests:
            // The hole cut for the clip is 1.2 larger than the clip at its sides and foot, which
            // leaves a gap around it. The tick is drawn before Add, so it is a cut too.
            return d.Block({4, 1.5}, {20, 20.5}, 2.4f).Cut().Block({7.4, 16.8}, {16.6, 24}, 2)
                .Line({{8.3, 9.6}, {11, 7}, {15.8, 12.2}}).Add().Block({8.6, 18}, {15.4, 22.5}, 1.2f);
        case Icon::Flag:
            return d.Line({{5, 2.5}, {5, 21}})
                .Polygon({{5, 20.5}, {20, 20.5}, {16.5, 15.8}, {20, 11}, {5, 11}}, 0.6f);
        case Icon::Target: return d.Pen(2).Ring(Middle, 9.6f).Ring(Middle, 5.4f).Disc(Middle, 2.1f);
        case Icon::Bolt:
            return d.Polygon({{14, 22}, {5, 10.4}, {11, 10.4}, {10, 2}, {19, 13.6}, {13, 13.6}}, 0.6f);

        case Icon::Car:
            return d.Block({2, 6}, {22, 14}, 2.6f).Block({3, 3}, {7.2, 9}, 1.2f)
                .Block({16.8, 3}, {21, 9}, 1.2f).Pen(2)
                .Line({{4.4, 13}, {7, 19.5}, {17, 19.5}, {19.6, 13}})
                .Cut().Disc({6.3, 10}, 1.6f).Disc({17.7, 10}, 1.6f).Pen(1.3f).Line({{10, 9}, {14, 9}});
        case Icon::SteeringWheel:
            return d.Pen(2.4f).Ring(Middle, 9.6f).Curve({3, 12}, {12, 15}, {21, 12})
                .Line({{12, 12}, {12, 3}}).Disc({12, 11.8}, 3.2f);
        case Icon::Tyre:
            // The last Pen is for the spokes. They start at 2, inside the hub of 2.6, and end at
            // 8, within the thick ring, so neither end shows.
            return WithSpokes(d.Pen(3.6f).Ring(Middle, 9).Disc(Middle, 2.6f).Pen(1.7f), 5, 2, 8);
        case Icon::Gauge:
            // Arc angles count clockwise from the top, so -125 to 125 leaves the dial open at the
            // bottom.
            return d.Pen(2.4f).Arc({12, 10.5}, 9.6f, -125, 125).Pen(2)
                .Line({{12, 10}, {16.2, 14.8}}).Disc({12, 10}, 2.4f);
        case Icon::Garage:
            return d.Polygon({{2.5, 3.5}, {2.5, 15.5}, {12, 21}, {21.5, 15.5}, {21.5, 3.5}}, 0.8f)
                .Cut().Block({5.5, 0}, {18.5, 14}, 0.6f).Add().Block({7, 10.2}, {17, 12.5})
                .Block({7, 6.5}, {17, 8.8}).Block({7, 2.7}, {17, 5.1});
        case Icon::Wrench:
            // The notch goes up to 26, past the head's top at 23.6, so the jaw is open. The turn
            // is last and takes the notch with it.
            return d.Disc({12, 18}, 5.6f).Pen(4.2f).Line({{12, 15}, {12, 2}})
                .Cut().Block({9.9, 17}, {14.1, 26}, 1.2f).Rotate(45);
        case Icon::Paint:
            return d.Disc({12, 9}, 7).Polygon({{6.6, 12.6}, {12, 21.6}, {17.4, 12.6}}, 0.5f)
                .Cut().Pen(1.4f).Arc({12, 9}, 4.2f, 190, 265);
        case Icon::Fuel:
            return d.Block({3.5, 2}, {14.5, 22}, 1.8f).Pen(1.7f)
                .Line({{14, 11}, {17, 11}, {17, 5}, {20.6, 5}, {20.6, 16}, {17.6, 19.4}})
                .Cut().Block({6, 13.5}, {12, 19.5}, 0.8f);
        case Icon::Headlight:
            // The cut clears all to the left of 11.5 and gives the lamp a flat back. The beams are
            // drawn in the cleared space, so they need Add first.
            return d.Block({5, 5}, {22.5, 19}, 7).Cut().Block({0, 0}, {11.5, 24}).Add().Pen(1.8f)
                .Line({{2, 6.5}, {8.5, 6.5}}).Line({{2, 10.2}, {8.5, 10.2}})
                .Line({{2, 13.8}, {8.5, 13.8}}).Line({{2, 17.5}, {8.5, 17.5}});
        case Icon::Horn:
            return d.Polygon({{3, 13}, {13, 13}, {21.5, 18.5}, {21.5, 6}, {13, 11.5}, {3, 11.5}}, 0.7f)
                .Block({1.3, 9.2}, {3.4, 15.3}, 0.8f).Pen(1.6f).Frame({6, 6.5}, {14.5, 12}, 2.6f);
        case Icon::Parking:
            // The half circle runs from the top at 14 + 3.2 = 17.2 to the bottom at 10.8, the
            // heights of the two lines that it joins.
            return d.Block({2, 2}, {22, 22}, 4).Cut().Pen(2.4f)
                .Line({{9.2, 6.6}, {9.2, 17.2}, {12.8, 17.2}}).Arc({12.8, 14}, 3.2f, 0, 180)
                .Line({{12.8, 10.8}, {9.2, 10.8}});
        case Icon::Cone:
            return d.Polygon({{6, 4}, {11, 21}, {13, 21}, {18, 4}}, 0.6f).Line({{3, 3.5}, {21, 3.5}})
                .Cut().Block({0, 8.6}, {24, 10.6}).Block({0, 14}, {24, 16});
        case Icon::Camera:
            return d.Block({1.5, 3.5}, {22.5, 18}, 2.8f).Block({7.5, 14}, {16.5, 21}, 1.8f)
                .Cut().Pen(1.8f).Ring({12, 11}, 4);
        case Icon::Eye:
            return d.Pen(2).Curve({2, 12}, {12, 25}, {22, 12}).Curve({2, 12}, {12, -1}, {22, 12})
                .Disc(Middle, 3.4f);
        case Icon::Map:
            return d.Polygon({{2.5, 3}, {2.5, 18.5}, {8.8, 21}, {15.2, 18.5}, {21.5, 21}, {21.5, 5.5},
                              {15.2, 3}, {8.8, 5.5}}, 0.6f)
                .Cut().Block({8.1, 0}, {9.5, 24}).Block({14.5, 0}, {15.9, 24});
        case Icon::Pin:
            return d.Disc({12, 14.8}, 7.5f).Polygon({{6.3, 10.8}, {12, 2}, {17.7, 10.8}}, 0.5f)
                .Cut().Disc({12, 14.8}, 3);
        case Icon::Navigation: return d.Polygon({{12, 21.5}, {19.5, 3.5}, {12, 7.5}, {4.5, 3.5}}, 0.8f);
        case Icon::Briefcase:
            return d.Pen(1.8f).Frame({8.5, 14}, {15.5, 20.5}, 1.6f).Block({2, 3}, {22, 17}, 2.4f)
                .Cut().Block({0, 9.6}, {24, 10.9}).Add().Block({10, 8.2}, {14, 12.2}, 0.8f);

        case Icon::Person: return WithPerson(d, 12, 1);
        case Icon::People:
            // The rear figure comes first, then the front one is cut out of it with a margin of
            // 1.2, then drawn at its true size. Without the cut the two would merge into one blot.
            return WithPerson(WithPerson(WithPerson(d, 17, 0.72f).Cut(), 8.2f, 0.88f, 1.2f).Add(),
                              8.2f, 0.88f);
        case Icon::Chat:
            return d.Block({2, 6}, {22, 21.5}, 4).Polygon({{6.5, 8}, {6.5, 2.4}, {13, 8}}, 0.5f)
                .Cut().Disc({7.4, 13.7}, 1.4f).Disc({12, 13.7}, 1.4f).Disc({16.6, 13.7}, 1.4f);
        case Icon::Send:
            return d.Polygon({{3.5, 20}, {22, 12}, {3.5, 4}, {6, 12}}, 0.7f).Cut().Pen(1.5f)
                .Line({{3, 12}, {12.5, 12}});
        case Icon::Globe:
            return d.Pen(1.8f).Ring(Middle, 9.8f).Line({{2.5, 12}, {21.5, 12}})
                .Curve({12, 21.8}, {3, 12}, {12, 2.2}).Curve({12, 21.8}, {21, 12}, {12, 2.2});
        case Icon::Signal:
            return d.Block({2.5, 3}, {6, 8}, 1).Block({7.7, 3}, {11.2, 12}, 1)
                .Block({12.9, 3}, {16.4, 16.5}, 1).Block({18.1, 3}, {21.6, 21}, 1);
        case Icon::Sound:
            return d.Polygon({{2.5, 9}, {2.5, 15}, {6.5, 15}, {11.5, 19.5}, {11.5, 4.5}, {6.5, 9}}, 0.7f)
                .Pen(1.9f).Arc(Middle, 5, 48, 132).Arc(Middle, 9.4f, 45, 135);
        case Icon::Display:
            return d.Pen(2).Frame({2.5, 7.5}, {21.5, 20}, 2).Line({{12, 7}, {12, 3.5}})
                .Line({{7.5, 3.5}, {16.5, 3.5}});
        case Icon::News:
            return d.Block({2.5, 3}, {21.5, 21}, 2.6f).Cut().Block({5.8, 12}, {11.5, 17.6}, 0.7f)
                .Pen(1.6f).Line({{14.4, 16.8}, {17.6, 16.8}}).Line({{14.4, 12.8}, {17.6, 12.8}})
                .Line({{6.6, 7.6}, {17.6, 7.6}});
        // Count is no picture and leaves the drawing empty, as does a value without a case.
        // IconSprite never asks for it, because the array's range check throws first.
        case Icon::Count: break;
    }
    return d;
}
// clang-format on

/// The icons drawn in this run, each on first use.
struct IconSprites {
    // Indexed by the icon's value, so Count has to stay last in the enum and above all the others.
    std::array<ui::SpritePtr, static_cast<size_t>(Icon::Count)> drawn;
};

}  // namespace

const ui::SpritePtr& IconSprite(Icon icon) {
    // This is a reference into the run's store, and the caller is given the same one. Copy the
    // pointer to hold the sprite for longer than that store lives.
    ui::SpritePtr& sprite = PerRun<IconSprites>().drawn.at(static_cast<size_t>(icon));
    // An empty pointer means not drawn yet, so later calls skip the drawing.
    if (!sprite) sprite = ui::Sprite::FromDrawing(Draw(icon));
    return sprite;
}

void RegisterTextSprites() {
    // Asking for a sprite here draws it at once if nothing has used it before.
    ui::RegisterTextSprite("Currency", "coin", IconSprite(Icon::Coin));
    ui::RegisterTextSprite("UpgradeInstalled", "icon", IconSprite(Icon::Check));
    ui::RegisterTextSprite("UpgradeLocked", "icon", IconSprite(Icon::Lock));
}

}  // namespace Tarmavion::Content
