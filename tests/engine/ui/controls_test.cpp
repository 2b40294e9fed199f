/*
 * Drives the controls through simulated fingers, mouse and keys, and checks their values, focus
 * and places on the screen. Controls are put on the fixture's canvas at fixed rectangles, with y
 * growing upwards, so the coordinates of a tap decide which part of a control it meets. Input
 * takes effect when a frame runs, which is why the helpers and tests let frames pass between
 * feeding input and looking at the result.
 */
#include "engine/input/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_bar.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/pointer/pointers.h"
#include "engine/ui/text/label.h"
#include "engine/ui/window.h"
#include "ui_test.h"

namespace engine::ui {
namespace {

class Controls : public UiTest {
protected:
    // Text and keys are fed before the same single frame, and the expected results need the text
    // to be handled first. The keys are pressed but not released here.
    void Type(std::string text, std::initializer_list<Key> keys = {}) {
        InputFeed::Type(std::move(text));
        for (const Key key : keys) InputFeed::SetKey(key, true);
        Frames();
    }
    InputField& AddField(float y) {
        auto& field = PutControl<InputField>(canvas, {0, y, 200, 50});
        field.label = Put<Label>(field, {0, 0, 200, 50});
        return field;
    }
};

TEST_F(Controls, SettersNotifyOnlyOnChangeAndSilentFormsNever) {
    auto& toggle = PutControl<Toggle>(canvas, {});
    auto& slider = PutControl<Slider>(canvas, {});
    auto& bar = PutControl<ScrollBar>(canvas, {});
    auto& dropDown = PutControl<DropDown>(canvas, {});
    auto& field = PutControl<InputField>(canvas, {});
    dropDown.SetOptions({"a", "b"});
    int notices = 0;
    // The one notice comes from the first call. The second repeats the value, the third is silent,
    // and the fourth asks for what the silent call has already set. The first value must differ
    // from the control's initial one, or there would be no notice at all.
    const auto check = [&](auto& control, auto set, auto setSilently, auto first, auto second) {
        notices = 0;
        control.changed.Connect([&](auto) { ++notices; });
        (control.*set)(first);
        (control.*set)(first);
        (control.*setSilently)(second);
        (control.*set)(second);
        EXPECT_EQ(notices, 1) << control.TypeName();
    };
    check(toggle, &Toggle::SetOn, &Toggle::SetOnSilently, true, false);
    check(slider, &Slider::SetValue, &Slider::SetValueSilently, 7.0f, 0.5f);
    check(bar, &ScrollBar::SetValue, &ScrollBar::SetValueSilently, 7.0f, 0.5f);
    // 7 lies past the two options, so asking twice for an index out of range must still count as a
    // single change.
    check(dropDown, &DropDown::SetValue, &DropDown::SetValueSilently, 7, 0);
    check(field, &InputField::SetText, &InputField::SetTextSilently, "a", "b");
}

TEST_F(Controls, ABindingIsNamedAndEndsWithItsTargetAndAGroupDisablesTheButton) {
    auto& button = PutControl<Button>(canvas, {0, 0, 100, 100});
    InputField& field = AddField(300);
    button.Bind("Focus", field, &InputField::Focus);
    EXPECT_TRUE(button.IsBoundTo(field, "Focus"));
    EXPECT_FALSE(button.IsBoundTo(canvas, "Focus"));

    int clicks = 0;
    button.clicked.Connect([&] { ++clicks; });
    // The button outlives the target of its binding, and the tap that follows must still count as
    // a click. The next tap comes after the group has turned interaction off and adds nothing.
    field.Owner().Destroy();
    Tap({50, 50});
    canvas.Owner().Add<CanvasGroup>().interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ASliderAndALeverFollowTheFingerInSteps) {
    auto& slider = PutControl<Slider>(canvas, {100, 0, 600, 50});
    slider.SetRange(2, 8);
    slider.SetWholeNumbers(true);
    // The finger is 320 of 600 along the track, which gives 2 + 0.533 * 6 = 5.2, rounded to 5. The
    // next point is far outside the slider, yet the held finger still moves it, up to its end.
    Finger({420, 25});
    EXPECT_EQ(slider.Value(), 5);
    Finger({1000, 300});
    EXPECT_EQ(slider.Value(), 8);
    Lift();
    // Lowering the maximum pulls the present value of 8 down with it.
    slider.SetMax(6);
    EXPECT_EQ(slider.Value(), 6);

    auto& lever = PutControl<ScrollBar>(canvas, {0, 100, 50, 300});
    // Three steps allow 0, 0.5 and 1. A tap at y 260 is 160 of 300 up the bar, or 0.53, and snaps
    // to 0.5; y 110 is next to the lower end, which is 1 because the bar is reversed.
    lever.steps = 3;
    lever.reversed = true;
    Tap({25, 260});
    EXPECT_EQ(lever.Value(), 0.5f);
    Tap({25, 110});
    EXPECT_EQ(lever.Value(), 1.0f);
}

TEST_F(Controls, AListScrollsByDragFlingAndWheelAndNeverRestsPastItsEnds) {
    auto& list = PutControl<ScrollView>(canvas, {0, 0, 200, 200});
    // The content is 1200 high in a view of 200 and starts with their tops level, so 1000 is
    // hidden below. Position 1 is the top, and dragging up by 100 leads to 1 - 100 / 1000 = 0.9.
    list.content = Put<Image>(list, {0, -1000, 200, 1200}).GetBox();
    EXPECT_EQ(list.Position().y, 1.0f);

    for (float y = 50; y <= 150; y += 20) Finger({100, y});
    EXPECT_NEAR(list.Position().y, 0.9f, 1e-3f);
    Lift();
    Advance(0.3);
    // Below 0.8 the list has moved over 200 in all, of which the finger did only 100; the rest is
    // the glide after the lift.
    EXPECT_LT(list.Position().y, 0.8f);

    // What is left of the glide has to end here, or it would disturb the drag measured next.
    list.StopMotion();
    list.SetVerticalPosition(1.0f);
    Finger({100, 190});
    Finger({100, 10});
    // Pulled down by 180 at its top end, the content gives way by more than 10, and after the lift
    // it returns to 200.
    EXPECT_LT(list.content->ScreenRect().Max().y, 190);
    Lift();
    Advance(1.0);
    EXPECT_NEAR(list.content->ScreenRect().Max().y, 200, 0.01f);

    InputFeed::MoveMouse({100, 100});
    InputFeed::Scroll(-50);
    Frames();
    EXPECT_NEAR(list.content->ScreenRect().y, 0, 0.01f);
    // Content shorter than the view has nothing to scroll and must rest against the top, not the
    // bottom.
    list.content->SetHeight(100);
    Frames();
    EXPECT_NEAR(list.content->ScreenRect().Max().y, 200, 0.01f);
}

TEST_F(Controls, ADropDownOpensWhereThereIsRoomAndAPressElsewhereOnlyClosesIt) {
    auto& dropDown = PutControl<DropDown>(canvas, {0, 0, 200, 50});
    auto& toggle = PutControl<Toggle>(canvas, {600, 0, 100, 100});
    dropDown.SetOptions({"Low", "High"});
    // The control sits on the lower edge of the screen, so its list can only open upwards; below,
    // a tap at y 100 finds the second option there. The tap on the toggle closes the list and must
    // not reach the toggle.
    Tap({100, 25});
    Tap({650, 50});
    EXPECT_FALSE(dropDown.IsOpen() || toggle.IsOn());

    Tap({100, 25});
    Tap({100, 100});
    EXPECT_EQ(dropDown.Value(), 1);
    EXPECT_FALSE(dropDown.IsOpen());

    Tap({100, 25});
    ASSERT_TRUE(dropDown.IsOpen());
    Screen::Resize(900, 700);
    Frames();
    EXPECT_FALSE(dropDown.IsOpen());
}

TEST_F(Controls, AFieldEditsWholeCharactersUpToItsLimit) {
    InputField& field = AddField(0);
    field.characterLimit = 5;
    Tap({100, 25});
    // The line break is dropped and the limit of five leaves "şəhər". Two steps left put the caret
    // after "h", which Backspace then removes as a whole character.
    Type("şə\nhər ya", {Key::Left, Key::Left, Key::Backspace});
    EXPECT_EQ(field.Text(), "şəər");
    // There is room for only one of the two letters, giving "şəжər". Backspace at the start and
    // Delete at the end do nothing, while Delete at the start takes the "ş".
    Type("жж", {Key::Home, Key::Backspace, Key::Delete, Key::End, Key::Delete});
    EXPECT_EQ(field.Text(), "əжər");

    Tap({1, 25});
    EXPECT_EQ(field.Caret(), 0);
    field.masked = true;
    // The tag is not obeyed under the mask, and the invalid byte counts as one character, which
    // makes four dots.
    field.SetText("<b>\xFF");
    EXPECT_EQ(field.label->PlainText(), "••••");
}

TEST_F(Controls, ALongTextSlidesToKeepTheCaretInItsField) {
    InputField& field = AddField(0);
    field.Focus();
    Type(std::string(60, 'W'));
    Box& caret = Box::Of(*field.Owner().FindDescendant("Caret"));
    EXPECT_NEAR(caret.ScreenRect().Max().x, 200, 0.1f);
    Type("", {Key::Home});
    EXPECT_NEAR(caret.ScreenRect().x, 0, 0.1f);
}

TEST_F(Controls, GameKeysAreMutedExactlyWhileAFieldHasTheFocus) {
    InputField& first = AddField(0);
    InputField& second = AddField(100);
    std::string heard;
    first.submitted.Connect([&](const std::string& text) { heard += "submit " + text + ' '; });
    first.editingEnded.Connect([&](const std::string&) { heard += "end "; });
    first.Focus();
    Type("a", {Key::Enter});
    EXPECT_EQ(heard, "submit a end ");
    EXPECT_EQ(SelectedObject(), nullptr);

    // Destroying the field comes last because the rounds before it still need the field.
    const std::function<void()> waysOut[] = {
        [&] {
            Tap({900, 500});
        },
        [&] { Type("", {Key::Escape}); },
        [&] { second.Owner().Destroy(); },
    };
    for (const auto& leave : waysOut) {
        Tap({100, 25});
        Tap({100, 125});
        Type("", {Key::W});
        // W is down at this point, but the game must not see it as held while the field has the
        // focus.
        EXPECT_TRUE(second.IsFocused() && !first.IsFocused() && !Input::Held(Key::W));
        leave();
        Frames();
        EXPECT_FALSE(Input::HasTextFocus());
    }
}

TEST_F(Controls, AWindowFadesInRealTimeAndLetsGoOfThePointerAtOnce) {
    // With game time standing still, the fade can only finish by real time.
    Time::SetScale(0.0f);
    auto& window = PutControl<Window>(canvas, {0, 0, 100, 100});
    window.SetOn(false);
    EXPECT_EQ(HitTest({50, 50}), nullptr);
    Advance(0.2);
    EXPECT_EQ(window.Owner().Get<CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
}  // namespace engine::ui
