/*
 * Finds controls by name, path or text among the graphics on the screen and works them with
 * fingers and keys, as a player would. Drawn gives the visible graphics, Matches turns a target
 * into objects, and Reach picks one that a press would work, scrolling if it must. The gestures
 * then feed input and run frames, so the game has reacted by the time they return. The reading
 * methods share the same lookup but need no hit test.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ranges>

#include "driver/game_driver.h"
#include "engine/core/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/pointer/pointers.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_block.h"

namespace support {
namespace {

using namespace engine;

constexpr Vec2 Middle{0.5f};

/// The graphics that the player could see if nothing lay over them, from back to front.
std::vector<ui::ShownGraphic> Drawn(bool scrolledOutToo = false) {
    // Layout is brought up to date first, so that boxes changed since the last frame are measured
    // where they now stand.
    ui::UpdateCanvases();
    std::vector<ui::ShownGraphic> drawn = ui::CanvasSystem::Current().Shown();
    std::erase_if(drawn, [&](const ui::ShownGraphic& shown) {
        // A negative inset grows the box by one unit on each side, so a graphic of no width or one
        // just touching its clip still overlaps it.
        const Rect rect = ui::Insets(-1.0f).Shrink(shown.graphic->GetBox().ScreenRect());
        return shown.alpha < 0.01f || !(scrolledOutToo || rect.Overlaps(shown.clip.bounds));
    });
    return drawn;
}

bool HasPathEnding(const Object& object, std::string_view path) {
    // The leading slashes make whole names match: "Garage/Buy" fits "Menu/Garage/Buy" but not
    // "OldGarage/Buy". The name test before it spares most objects the building of a path.
    return path.ends_with(object.Name()) &&
           ('/' + object.Path()).ends_with('/' + std::string(path));
}

/// What the target stands for, topmost first; names come before texts.
std::vector<Object*> Matches(std::string_view target, bool scrolledOutToo = false) {
    std::vector<Object*> named;
    std::vector<Object*> reading;
    for (const std::vector drawn = Drawn(scrolledOutToo);
         const auto& shown : std::views::reverse(drawn)) {
        // Climbing to the root lets a target name a panel that draws nothing itself, as long as
        // something inside it is drawn. Siblings share their parents, hence the check for objects
        // already listed.
        for (Object* object = &shown.graphic->Owner(); object; object = object->Parent()) {
            const bool known = std::ranges::count(named, object) > 0;
            if (!known && HasPathEnding(*object, target)) named.push_back(object);
        }
        auto* label = dynamic_cast<ui::Label*>(shown.graphic);
        // A label matches by its raw text, tags included, or by its plain text with the outer
        // spaces trimmed.
        if (label && (label->Text() == target || Trim(label->PlainText()) == target)) {
            reading.push_back(&label->Owner());
        }
    }
    named.insert(named.end(), reading.begin(), reading.end());
    // The callers measure a match by its Box, so objects without one must not get through.
    std::erase_if(named, [](const Object* object) { return !object->Get<ui::Box>(); });
    return named;
}

// A place is a share of the box from its minimum corner: 0.5 is the middle, and values below 0 or
// above 1 lie outside.
Vec2 PointOn(Object& object, Vec2 place) {
    const ui::Box& box = ui::Box::Of(object);
    return box.LocalToScreen(box.LocalRect().Min() + box.Size() * place);
}

/// Why a press there would not work the object's control; empty when it would.
std::string Obstacle(Object& object, Vec2 place) {
    const Vec2 point = PointOn(object, place);
    const Object* hit = ui::HitTest(point);
    if (!hit) return "is out of the pointer's reach";
    const Object* pressed = ui::PressTargetAt(point);
    // The press may land on a part of the target, or the target may be a part of what is pressed,
    // such as the label of a button. Anything else that is hit lies over it.
    if (!hit->IsWithin(object) && !(pressed && object.IsWithin(*pressed))) {
        return fmt::format("is covered by \"{}\"", hit->Path());
    }
    // With nothing to press, a surface that takes drags still counts as reachable, so Touch and
    // Drag work on it.
    if (!pressed) return hit->GetInParents<ui::DragHandler>() ? "" : "is no control";
    const auto* control = pressed->Get<ui::Control>();
    return control && !control->IsInteractable() ? "is not interactable" : "";
}

Object* FindReachable(std::string_view target, Vec2 place) {
    // Several objects can share a name, so a covered one on top does not hide a reachable one
    // further back.
    for (Object* object : Matches(target)) {
        if (Obstacle(*object, place).empty()) return object;
    }
    return nullptr;
}

void ScrollIntoView(std::string_view target) {
    for (Object* object : Matches(target, true)) {
        ui::ScrollView* list = object->GetInParents<ui::ScrollView>();
        // Only what lies inside the list's content can be scrolled to; a scroll view's other parts
        // are passed over.
        if (list && list->content && object->IsWithin(list->content->Owner())) {
            return list->Reveal(ui::Box::Of(*object));
        }
    }
}

Object* Reach(GameDriver& driver, std::string_view target, Vec2 place) {
    // Scrolling is tried only when no match can be reached as things stand, and the search is then
    // repeated because the boxes have moved. If that fails too, the message gives the obstacle of
    // the topmost match.
    if (!FindReachable(target, place)) ScrollIntoView(target);
    if (Object* object = FindReachable(target, place)) return object;
    const std::vector<Object*> matches = Matches(target);
    ADD_FAILURE() << fmt::format("\"{}\" {}. The screen reads: {}", target,
                                 matches.empty() ? "is not shown" : Obstacle(*matches[0], place),
                                 driver.Texts());
    return nullptr;
}

std::string_view FaultOf(ui::Label& label, const ui::ScreenClip& clip) {
    const Object& object = label.Owner();
    const auto* field = object.GetInParents<ui::InputField>();
    // The text in an input field is the player's own and may be longer than its box.
    if (label.Text().empty() || (field && field->label == &label)) return {};
    const ui::TextBlock& block = label.Block();
    // Truncation counts as a fault only in rich text; a plain label that is cut short is excused.
    if (block.IsTruncated()) return label.richText ? "is cut short" : "";
    if (block.Overflows()) return "overflows its box";
    // Labels in a scroll view or under a clip with rounded corners skip the edge test below.
    if (object.GetInParents<ui::ScrollView>() || clip.radius > 0.0f) return {};

    // One unit of tolerance keeps ink that just touches the edge from being reported.
    const Rect allowed = ui::Insets(-1.0f).Shrink(clip.bounds);
    const Rect ink = block.InkBounds();
    const bool inside = allowed.Contains(label.GetBox().LocalToScreen(ink.Min())) &&
                        allowed.Contains(label.GetBox().LocalToScreen(ink.Max()));
    return inside ? "" : "is cut by a mask or the screen's edge";
}

}  // namespace

void GameDriver::Tap(std::string_view target) {
    if (Object* object = Reach(*this, target, Middle)) TapAt(PointOn(*object, Middle));
}

void GameDriver::TapAt(Vec2 screenPoint) {
    InputFeed::PlaceFinger(0, screenPoint);
    // The frame between touch and lift lets the game see the finger down before it goes up.
    Frames();
    Lift();
}

bool GameDriver::CanTap(std::string_view target) {
    return FindReachable(target, Middle) != nullptr;
}

void GameDriver::Touch(std::string_view target, int finger, Vec2 place) {
    Object* object = Reach(*this, target, place);
    if (!object) return;
    InputFeed::PlaceFinger(finger, PointOn(*object, place));
    Frames();
}

void GameDriver::Lift(int finger) {
    InputFeed::LiftFinger(finger);
    Frames();
}

void GameDriver::Drag(std::string_view target, Vec2 fromPlace, Vec2 toPlace) {
    Object* object = Reach(*this, target, fromPlace);
    if (object) DragBetween(PointOn(*object, fromPlace), PointOn(*object, toPlace));
}

void GameDriver::DragBetween(Vec2 fromPoint, Vec2 toPoint, int frames) {
    // Both ends are included: 8 frames place the finger 9 times, at 0, 1/8 and so on up to 1,
    // before it lifts. The count must be above zero, as it is the divisor.
    for (int frame = 0; frame <= frames; ++frame) {
        InputFeed::PlaceFinger(0, Lerp(fromPoint, toPoint, static_cast<float>(frame) / frames));
        Frames();
    }
    Lift();
}

void GameDriver::Type(std::string_view text) {
    EXPECT_TRUE(Input::HasTextFocus()) << "No field takes \"" << text << "\".";
    InputFeed::Type(std::string(text));
    Frames();
}

void GameDriver::Fill(std::string_view target, std::string_view text) {
    Tap(target);
    const Object* selected = ui::SelectedObject();
    const auto* field = selected ? selected->Get<ui::InputField>() : nullptr;
    // A failed assertion returns from here, so nothing is erased or typed when the tap did not
    // select a field.
    ASSERT_TRUE(field) << '"' << target << "\" is no input field.";
    Hold(Key::End);
    for (size_t i = 0; i < field->Text().size(); ++i) Hold(Key::Backspace);
    Type(text);
}

bool GameDriver::Sees(std::string_view target) {
    return !Matches(target).empty();
}

std::string GameDriver::Read(std::string_view target) {
    // Matches that are scrolled out of view count too, so a list's entry can be read without
    // moving the list.
    for (const Object* object : Matches(target, true)) {
        const auto* field = object->Get<ui::InputField>();
        ui::Label* label = field ? field->label.Get() : object->GetInChildren<ui::Label>();
        if (label) return label->PlainText();
    }
    ADD_FAILURE() << fmt::format("No label \"{}\" is shown. The screen reads: {}", target, Texts());
    return {};
}

std::vector<std::string> GameDriver::Texts() {
    std::vector<std::string> texts;
    for (const ui::ShownGraphic& shown : Drawn()) {
        auto* label = dynamic_cast<ui::Label*>(shown.graphic);
        if (label && !label->Text().empty()) texts.push_back(label->PlainText());
    }
    return texts;
}

std::vector<std::string> GameDriver::ControlsUnder(std::string_view target) {
    const std::vector<Object*> matches = Matches(target);
    if (matches.empty()) return {};
    Object& over = *matches.front();
    // The area is shrunk by one unit so that controls which merely touch its edge do not count as
    // lying under it.
    const Rect area = ui::Insets(1.0f).Shrink(ui::Box::Of(over).ScreenRect());
    std::vector<std::string> under;
    for (const ui::ShownGraphic& shown : Drawn()) {
        const auto* control = shown.graphic->Owner().GetInParents<ui::Control>();
        if (!control || !control->IsInteractable()) continue;
        const Object& object = control->Owner();
        // The target's own controls, and a control that the target is part of, do not count.
        if (object.IsWithin(over) || over.IsWithin(object)) continue;
        const Rect drawn = shown.graphic->GetBox().ScreenRect().Intersection(shown.clip.bounds);
        if (drawn.width <= 0.0f || drawn.height <= 0.0f || !drawn.Overlaps(area)) continue;
        // A control drawn with several graphics is listed once, by its path.
        if (std::ranges::count(under, object.Path()) == 0) under.push_back(object.Path());
    }
    return under;
}

std::vector<std::string> GameDriver::ClippedLabels() {
    std::vector<std::string> faults;
    for (const ui::ShownGraphic& shown : Drawn(true)) {
        auto* label = dynamic_cast<ui::Label*>(shown.graphic);
        const std::string_view fault = label ? FaultOf(*label, shown.clip) : "";
        if (fault.empty()) continue;
        faults.push_back(fmt::format("{} {}: \"{}\"", label->Owner().Path(), fault, label->Text()));
    }
    return faults;
}

}  // namespace support
