#pragma once

#include <span>
#include <vector>

#include "engine/physics/internal/geometry.h"

namespace engine::physics {

/// Solids nearer than this get contacts, so that one at rest keeps its own from step to step.
inline constexpr Real ContactMargin = 0.02;

struct Contact {
    Gap gap;
    Vector localPoint = Zero;  ///< in the convex solid's axes, to know it again in the next step
    Real impulse = 0;          ///< N·s along the normal
    Vector friction = Zero;    ///< N·s across it
};

using Contacts = ShortList<Contact, 12>;
/// The flat faces that a solid lies against.
using Supports = ShortList<Plane, 4>;

/// Works out where a convex solid touches another solid or a surface.
///
/// Where two flat pieces meet, a solid that has sunk into the first by a hair runs against the edge
/// of the second. Such an edge lies wholly behind a face that the solid is touching, so its
/// contacts take that face's normal.
class ContactFinder {
public:
    /// `known` are the faces touched in the last step; those touched now are added to `touched`.
    Contacts Find(const Convex& solid, const Geometry& other, const Supports& known,
                  Supports& touched);

private:
    struct NearPiece {
        Convex piece;
        Gap gap;
        bool onFace;
    };

    const Plane* HidingFace(const NearPiece& near) const;
    bool AddPatch(const Convex& solid, const Convex& piece, const Vector& normal, Real deepest);
    Contacts Reduce();

    std::vector<NearPiece> pieces;
    std::vector<Plane> faces;
    std::vector<Gap> points;
};

}  // namespace engine::physics
