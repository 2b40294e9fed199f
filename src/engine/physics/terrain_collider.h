#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A grid of heights with painted ground layers. Rows run along z and columns along x.
struct TerrainData {
    Vec3 size{100.0f, 10.0f, 100.0f};  ///< metres; y is how high a height of 1 stands

    int heightRows = 0;
    int heightColumns = 0;
    std::vector<float> heights;  ///< 0..1, row after row

    int alphamapWidth = 0;   ///< columns
    int alphamapHeight = 0;  ///< rows
    int layerCount = 0;
    std::vector<float> weights;  ///< by row, then column, then layer

    /// How much of a layer is painted on a cell; 0 outside the map.
    float Weight(int row, int column, int layer) const;
};

using TerrainDataPtr = std::shared_ptr<const TerrainData>;

/// Ground that reaches from its object's position along +x and +z.
class TerrainCollider final : public Collider {
public:
    explicit TerrainCollider(TerrainDataPtr data);

    const TerrainData& Data() const { return *data; }

    std::string_view KindName() const override { return "TerrainCollider"; }

private:
    physics::Geometry Describe(Vec3 scale) const override;

    TerrainDataPtr data;
    CollisionMeshPtr surface;
};

}  // namespace engine
