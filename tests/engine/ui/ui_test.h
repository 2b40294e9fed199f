#pragma once

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"
#include "support/world_test.h"

namespace engine::ui {

/// Adds to a fixture a canvas whose units are the screen's pixels.
template <class Fixture>
class WithCanvas : public Fixture {
protected:
    Canvas& AddCanvas(int sortOrder = 0) {
        return Object::Create("Canvas").AddWith<Canvas>([&](Canvas& added) {
            added.scaling = CanvasScaling::Constant;
            added.sortOrder = sortOrder;
        });
    }

    /// A child whose rectangle is given from its parent's lower left corner.
    template <class T>
    T& Put(const Component& parent, const Rect& rect) {
        T& child = AddChild<T>(parent.Owner(), "Child");
        child.GetBox().Place(Anchor::BottomLeft, rect.Min(), rect.Size());
        return child;
    }
    /// The same with an image beside it, for the pointer to hit.
    template <class T>
    T& PutControl(const Component& parent, const Rect& rect) {
        return Put<Image>(parent, rect).Owner().template Add<T>();
    }

    void Finger(Vec2 position, int finger = 0) {
        InputFeed::PlaceFinger(finger, position);
        this->Frames();
    }
    void Lift(int finger = 0) {
        InputFeed::LiftFinger(finger);
        this->Frames();
    }
    void Tap(Vec2 position) {
        Finger(position);
        Lift();
    }

    Canvas& canvas = AddCanvas();
};

using UiTest = WithCanvas<support::WorldTest>;

inline testing::AssertionResult Covers(const Element& element, const Rect& expected) {
    const Rect actual = element.GetBox().ScreenRect();
    if (Distance(actual.Min(), expected.Min()) + Distance(actual.Max(), expected.Max()) < 0.05f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "it covers " << actual.x << ", " << actual.y << ", "
                                       << actual.width << ", " << actual.height;
}

}  // namespace engine::ui
