/*
 * Fits a root canvas to the window and ties canvases to the system that lays them out and draws
 * them. Creation fits and lays out at once, so boxes have sizes before the first frame; enabling
 * and disabling enter and leave the system's list.
 */
#include "engine/ui/canvas.h"

#include "engine/input/screen.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout/layout.h"

namespace engine::ui {

bool Canvas::IsRoot() const {
    return GetBox().RootCanvas() == this;
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) return GetBox().RootCanvas()->ScaleFactor();
    const Vec2 ratio = Screen::Size() / referenceSize;
    switch (scaling) {
        case CanvasScaling::Expand: return std::min(ratio.x, ratio.y);
        // Blends the ratios by powers, so opposite ones cancel: 2 and 0.5 at a half match give 2 *
        // 0.25^0.5 = 1.
        case CanvasScaling::Match: return ratio.x * std::pow(ratio.y / ratio.x, matchHeight);
        case CanvasScaling::Constant: break;
    }
    return 1.0f;
}

void Canvas::FitScreen() {
    if (!IsRoot()) return;
    const float scale = ScaleFactor();
    Object& object = Owner();
    const Object* parent = object.Parent();
    // Whatever the object hangs from, its world space has to come out as the screen's pixels.
    const Vec3 middle(Screen::Size() * 0.5f, 0.0f);
    const Vec3 position = parent ? parent->InverseTransformPoint(middle) : middle;
    // Undoes the parent's rotation, as the next line does its scale.
    object.SetLocalPose({position, parent ? Inverse(parent->Rotation()) : Quat()});
    object.SetLocalScale(scale / (parent ? parent->WorldScale() : Vec3(1.0f)));
    // The box is measured in canvas units: a 3840 by 1080 screen with the default reference has
    // scale 1 under `Expand`, so the canvas becomes 3840 units wide.
    GetBox().Place(Anchor::Center, position, Screen::Size() / scale);
}

void Canvas::OnCreate() {
    FitScreen();
    RebuildLayout(GetBox());
}

void Canvas::OnEnable() {
    FitScreen();
    CanvasSystem::Current().Add(*this);
}

void Canvas::OnDisable() {
    CanvasSystem::Current().Remove(*this);
}

void UpdateCanvases() {
    CanvasSystem::Current().LayOut();
}

}  // namespace engine::ui
