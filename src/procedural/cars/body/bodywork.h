#pragma once

#include <vector>

#include "engine/physics/collision_mesh.h"
#include "engine/render/render_fwd.h"
#include "procedural/cars/body/car_sheet.h"

namespace Tarmavion::Content {

/// The meshes of one kind of car, with the slots of `PanelSlot`.
struct Bodywork {
    /// A mesh that is modelled about `origin`; null where the car has no such piece.
    struct Piece {
        engine::MeshPtr mesh;
        engine::Vec3 origin;
    };
    struct Door {
        Piece left, right;
    };
    /// On the right, about its lamp.
    struct Lens {
        Finish kind;
        Piece piece;
    };

    Piece body, hood, trunk, spoiler, frontBumper, rearBumper;
    std::vector<Door> doors;
    std::vector<Lens> lenses;
    engine::MeshPtr distant;  ///< the whole car, coarsely
    engine::MeshPtr shadow;   ///< one slot, and a little smaller than the car
    std::vector<engine::CollisionMeshPtr> hulls;

    engine::Bounds bounds;
    engine::Pose frontPlate, rearPlate;
    Mount rearPlateMount = Mount::Body;
    engine::Vec3 hoodTop, roofTop, trunkTop;
    engine::Vec3 mirrorMount;  ///< inside the windscreen, near its top
};

Bodywork MakeBodywork(const CarSheet& sheet);

void AddSolid(engine::MeshBuilder& mesh, const Solid& solid);

}  // namespace Tarmavion::Content
