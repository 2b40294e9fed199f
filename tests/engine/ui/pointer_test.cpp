/*
 * Feeds fingers and mouse into the pointer system and checks which object is hit, which events it
 * hears and what counts as a click. Handlers write event names into a shared string or count
 * clicks, so both the order and the number can be compared. Finger puts a finger down or moves it,
 * Lift takes it away and Tap does both; a number tells several fingers apart.
 */
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/joystick.h"
#include "engine/ui/pointer/pointers.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

class Pointers : public UiTest {
protected:
    void Record(PointerEvents& events) {
        for (auto [signal, name] : {std::pair{&events.enter, "enter"},
                                    {&events.down, "down"},
                                    {&events.beginDrag, "begin"},
                                    {&events.drag, "drag"},
                                    {&events.up, "up"},
                                    {&events.click, "click"},
                                    {&events.endDrag, "end"},
                                    {&events.exit, "exit"}}) {
            // The name is copied into the handler, since the loop's variables are gone by the time
            // a signal is raised.
            signal->Connect([this, word = name](PointerEvent&) { (heard += word) += ' '; });
        }
    }
    Button& CountedButton(const Component& parent, const Rect& rect) {
        auto& button = PutControl<Button>(parent, rect);
        button.clicked.Connect([this] { ++clicks; });
        return button;
    }

    std::string heard;
    int clicks = 0;
};

TEST_F(Pointers, AGestureBubblesToTheParentInOrder) {
    auto& area = PutControl<PointerEvents>(canvas, {0, 0, 200, 200});
    Put<Image>(area, {50, 50, 100, 100});
    Record(area);
    Finger({100, 100});
    // Four pixels are too little for a drag, so nothing new is heard until the finger has gone
    // much further.
    Finger({104, 100});
    EXPECT_EQ(heard, "enter down ");
    Finger({180, 100});
    Finger({300, 100});
    Lift();
    // Beyond the area's edge at 200 the drag goes on after the exit. The lift brings "up" and
    // "end" but no click.
    EXPECT_EQ(heard, "enter down begin drag exit drag up end ");
}

TEST_F(Pointers, APressIsNoClickWhenItEndsElsewhereIsCancelledOrBecomesADrag) {
    auto& list = PutControl<PointerEvents>(canvas, {0, 0, 400, 400});
    Button& button = CountedButton(list, {0, 0, 200, 200});
    Finger({50, 50});
    // The button ends at x 200, so this lift falls outside it. The next press is cancelled by
    // releasing all input.
    Finger({300, 50});
    Lift();
    Finger({50, 50});
    InputFeed::ReleaseAll();
    Frames();

    Record(list);
    Finger({50, 50});
    EXPECT_TRUE(button.IsPressed());
    // The finger is still on the button after these 40 pixels, so it is the drag alone that takes
    // the press away.
    Finger({50, 90});
    EXPECT_FALSE(button.IsPressed());
    Lift();
    EXPECT_EQ(clicks, 0);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, TwoFingersWorkTwoControlsAndAThirdCannotTakeTheStick) {
    auto& stick = PutControl<Joystick>(canvas, {0, 0, 200, 200});
    CountedButton(canvas, {500, 0, 100, 100});
    Finger({100, 100}, 0);
    Finger({550, 50}, 1);
    // This finger lies on the stick too, left of its centre. Had it taken over, the value below
    // would point left instead of up.
    Finger({20, 100}, 2);
    // The finger is 300 above the centre, yet the value stays at length 1.
    Finger({100, 400}, 0);
    Lift(2);
    Lift(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(stick.Value(), Vec2(0, 1));
    Lift(0);
    EXPECT_EQ(stick.Value(), Vec2(0, 0));
}

TEST_F(Pointers, HitsObeySortOrderGroupsAndMasks) {
    Canvas& upper = AddCanvas(5);
    Object& under = Put<Image>(canvas, {0, 0, 400, 400}).Owner();
    auto& mask = Put<Mask>(upper, {0, 0, 200, 200});
    Object& over = Put<Image>(mask, {0, 0, 400, 400}).Owner();
    EXPECT_EQ(HitTest({10, 10}), &over);
    // The upper image reaches to 400, but its mask ends at 200 and must cut hits just as it cuts
    // the picture.
    EXPECT_EQ(HitTest({210, 10}), &under);
    // Now a circle of radius 100 around (100, 100), which leaves out (10, 10) at a distance of
    // about 127.
    mask.cornerRadius = Mask::Round;
    EXPECT_EQ(HitTest({10, 10}), &under);
    EXPECT_EQ(HitTest({100, 100}), &over);

    auto& inner = under.Add<Canvas>();
    inner.overrideSorting = true;
    // 40 beats the 5 of the upper canvas, so the lower image comes to the front.
    inner.sortOrder = 40;
    EXPECT_EQ(HitTest({100, 100}), &under);
    // The group on the outer canvas also reaches the nested one with its own sorting, so the lower
    // image no longer takes hits. With the upper canvas off, nothing is left.
    canvas.Owner().Add<CanvasGroup>().blocksPointer = false;
    EXPECT_EQ(HitTest({100, 100}), &over);
    upper.SetEnabled(false);
    EXPECT_EQ(HitTest({100, 100}), nullptr);
}

TEST_F(Pointers, AFingerIsOverTheUiEvenAsItsButtonGoesAway) {
    Button& button = CountedButton(canvas, {0, 0, 100, 100});
    button.Bind("Close", [&] { button.Owner().SetActive(false); });
    Finger({50, 50}, 3);
    Finger({600, 600}, 4);
    EXPECT_FALSE(IsFingerOverUi(4));
    Lift(3);
    // The button was hidden by its own click, so looking again at what lies under the finger would
    // give the wrong answer.
    EXPECT_TRUE(IsFingerOverUi(3));
}

TEST_F(Pointers, TheMouseHoversAndOnlyItsLeftButtonClicks) {
    Button& button = CountedButton(canvas, {0, 0, 100, 100});
    Advance(0.2);
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.normal);
    InputFeed::MoveMouse({50, 50});
    // The colour fades, so it is compared after a while and not at once.
    Advance(0.2);
    EXPECT_EQ(button.targetGraphic->Tint(), button.colors.highlighted);
    for (const MouseButton which : {MouseButton::Right, MouseButton::Left}) {
        InputFeed::SetButton(which, true);
        // Press and release come before any frame runs: a click shorter than a frame must not be
        // lost.
        InputFeed::SetButton(which, false);
        Frames(3);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, AHandlerThatThrowsOrDestroysItsButtonHarmsNothing) {
    Button& button = CountedButton(canvas, {0, 0, 100, 100});
    button.Bind("Fail", [&] {
        button.Owner().Destroy();
        throw std::runtime_error("broken handler");
    });
    CountedButton(canvas, {200, 0, 100, 100});
    Tap({50, 50});
    support::ExpectError("broken handler");
    // The place of the destroyed button is tapped again, and then its neighbour, to show that
    // pointers still work after the exception.
    Tap({50, 50});
    Tap({250, 50});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui
