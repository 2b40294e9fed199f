/*
 * Edits one line of UTF-8 text, with the caret and the limit counted in characters and converted
 * to byte offsets only when the string is cut. Typed input goes from `OnFrame` through `Insert` or
 * `Erase` to `Commit`, while text set from code goes straight to `Store`, the one place that
 * replaces the text. Focus pairs the selection with the global text focus, and `EndEditing` gives
 * both back. The caret image and the label's sideways slide are worked out anew in the late frame.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/pointer/pointers.h"
#include "engine/ui/text/label.h"
#include "engine/ui/text/text_block.h"

namespace engine::ui {
namespace {

constexpr double BlinkSeconds = 1.0;
constexpr float CaretWidth = 3.0f;

int LengthOf(std::string_view text) {
    return static_cast<int>(std::ranges::distance(CodePoints(text)));
}

// The byte offset behind that many characters: 2 in "aé" gives 3. A negative count gives 0 and one
// past the end gives the text's size, which `Erase` relies on at both ends of the text.
size_t OffsetAfter(std::string_view text, int characters) {
    size_t offset = 0;
    for (; characters > 0 && offset < text.size(); --characters) NextCodePoint(text, offset);
    return offset;
}

/// Valid text of one line, and no more than `most` characters of it.
std::string Sifted(std::string_view text, int most, bool digitsOnly) {
    std::string kept;
    for (const char32_t character : CodePoints(text)) {
        if (IsControl(character) || (digitsOnly && (character < '0' || character > '9'))) continue;
        // Dropped characters do not use up room, and a `most` of zero or less keeps nothing.
        if (most-- <= 0) break;
        AppendUtf8(kept, character);
    }
    return kept;
}

int RoomWithin(int characterLimit, int used) {
    return characterLimit > 0 ? characterLimit - used : std::numeric_limits<int>::max();
}

}  // namespace

void InputField::SetText(std::string_view value) {
    if (Store(value)) changed.Raise(std::string(text));
}

void InputField::SetTextSilently(std::string_view value) {
    Store(value);
}

bool InputField::Store(std::string_view value) {
    // `digitsOnly` is not applied here, so code may set text that could not be typed.
    std::string sifted = Sifted(value, RoomWithin(characterLimit, 0), false);
    const bool differs = sifted != text;
    text = std::move(sifted);
    caret = std::min(caret, LengthOf(text));
    ShowText();
    return differs;
}

void InputField::SetCaret(int position) {
    caret = Clamp(position, 0, LengthOf(text));
    // Restarts the blink, so the caret is visible right after it moves.
    if (focused) caretMovedAt = Time::Unscaled();
}

void InputField::Focus() {
    if (focused || !ActiveAndEnabled() || !IsInteractable()) return;
    Select(&Owner());
    focused = true;
    Input::SetTextFocus(true);
    // Comes after `focused` is set, as otherwise the blink would not restart.
    SetCaret(LengthOf(text));
}

void InputField::EndEditing() {
    // The flag is cleared before anything else, so a nested call through `OnDeselect` returns here
    // and `editingEnded` is raised once.
    if (!std::exchange(focused, false)) return;
    Input::SetTextFocus(false);
    if (SelectedObject() == &Owner()) Select(nullptr);
    editingEnded.Raise(std::string(text));
}

void InputField::OnEnable() {
    Control::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Control::OnDisable();
    EndEditing();
}

void InputField::OnFrame() {
    if (focused && !IsInteractable()) EndEditing();
    for (const TextEdit& edit : Input::TextEdits()) {
        // Enter, Escape or a handler may end the editing midway; the frame's remaining edits are
        // then dropped.
        if (!focused) break;
        edit.key == Key::None ? Insert(edit.text) : PressKey(edit.key);
    }
}

void InputField::PressKey(Key key) {
    switch (key) {
        case Key::Left: return SetCaret(caret - 1);
        case Key::Right: return SetCaret(caret + 1);
        case Key::Home: return SetCaret(0);
        case Key::End: return SetCaret(LengthOf(text));
        // At the start this asks for -1 to 0, which erases nothing, so `Commit` returns before it
        // moves the caret.
        case Key::Backspace: return Erase(caret - 1, caret);
        case Key::Delete: return Erase(caret, caret + 1);
        case Key::Enter: submitted.Raise(std::string(text)); [[fallthrough]];
        case Key::Escape: return EndEditing();
        default: return;
    }
}

void InputField::Insert(std::string_view typed) {
    const std::string taken = Sifted(typed, RoomWithin(characterLimit, LengthOf(text)), digitsOnly);
    Commit(std::string(text).insert(OffsetAfter(text, caret), taken), caret + LengthOf(taken));
}

void InputField::Erase(int from, int to) {
    const size_t start = OffsetAfter(text, from);
    Commit(std::string(text).erase(start, OffsetAfter(text, to) - start), from);
}

void InputField::Commit(std::string edited, int newCaret) {
    if (!Store(edited)) return;
    // The caret is moved before `changed` is raised, so handlers see it in its new place.
    SetCaret(newCaret);
    changed.Raise(edited);
}

void InputField::OnPointerDown(PointerEvent& event) {
    Control::OnPointerDown(event);
    if (!Accepts(event)) return;
    Focus();
    // `Focus` leaves the caret at the end; this moves it to the character nearest the press.
    OnDrag(event);
}

void InputField::OnDrag(PointerEvent& event) {
    if (!focused || !label) return;
    SetCaret(label->Block().CaretNearest(label->GetBox().ScreenToLocal(event.position).x));
}

void InputField::OnLateFrame() {
    Control::OnLateFrame();
    if (focusMark) focusMark->SetEnabled(focused);
    if (label) ShowCaret();
}

void InputField::ShowText() {
    if (placeholder) placeholder->SetEnabled(text.empty());
    if (!label) return;
    label->richText = false;
    label->wrap = false;
    std::string dots;
    // One dot for each character, not for each byte, so caret positions in the text hold for the
    // dots too.
    for (int i = masked ? LengthOf(text) : 0; i > 0; --i) dots += "•";
    label->SetText(masked ? dots : text);
}

void InputField::ShowCaret() {
    Box& box = label->GetBox();
    if (focused && !caretImage) {
        caretImage = AddChild<Image>(label->Owner(), "Caret");
        caretImage->pointerTarget = false;
    }
    if (!caretImage) return;
    // Shown for the first 0.55 seconds of each second since the caret last moved.
    caretImage->SetEnabled(focused && std::fmod(Time::Unscaled() - caretMovedAt, BlinkSeconds) <
                                          BlinkSeconds * 0.55);
    caretImage->color = caretColor;
    const float x = label->Block().CaretX(caret) - box.LocalRect().x;
    caretImage->GetBox().Place(Anchor::Left, {x, 0.0f}, {CaretWidth, label->fontSize * 1.15f});

    // The label slides left just far enough to show the caret, and never past its last character.
    const float room = box.Width() - CaretWidth;
    const float hidden =
        std::max(0.0f, label->Block().CaretX(LengthOf(text)) - label->Block().CaretX(0) - room);
    // The inner clamp keeps the caret within the box, the outer one stops at the text's ends. With
    // a room of 200, a caret at 260 and text 300 wide, a slide of 0 becomes 60, within the 100
    // that is hidden. Without focus the label returns to its start.
    const float wanted = focused ? Clamp(Clamp(slide, x - room, x), 0.0f, hidden) : 0.0f;
    // Moves by the difference only, so the label's own placement is kept.
    box.SetAnchoredPosition(box.AnchoredPosition() + Vec2(slide - wanted, 0.0f));
    slide = wanted;
}

}  // namespace engine::ui
