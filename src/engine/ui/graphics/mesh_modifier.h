#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

class ShapeMesh;

/// Reworks the mesh of the graphic on its object each time that mesh is built, such as to shade
/// its vertices. It applies while it is enabled.
class MeshModifier : public Element {
public:
    virtual void ModifyMesh(ShapeMesh& mesh, const Rect& rect) = 0;

protected:
    /// Has the graphic rebuilt with or without this.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }
};

}  // namespace engine::ui
