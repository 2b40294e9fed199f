#pragma once

#include <string>
#include <string_view>

#include "engine/input/keys.h"
#include "engine/ui/controls/control.h"

namespace engine::ui {

/// One line of text that the player edits. The game's keys are muted while it has the focus.
class InputField final : public Control, public DragHandler {
public:
    Ref<Label> label;         ///< stretched over a masked parent, in which it slides with the caret
    Ref<Label> placeholder;   ///< shown while the text is empty
    Ref<Graphic> focusMark;   ///< shown while it has the focus
    int characterLimit = 0;   ///< 0 is none
    bool masked = false;      ///< shows a dot for each character
    bool digitsOnly = false;  ///< of what is typed
    Color caretColor = Colors::White;

    Signal<const std::string&> changed;
    Signal<const std::string&> submitted;     ///< by the Enter key, before `editingEnded`
    Signal<const std::string&> editingEnded;  ///< whenever it loses the focus

    const std::string& Text() const { return text; }
    void SetText(std::string_view value);
    void SetTextSilently(std::string_view value);

    bool IsFocused() const { return focused; }
    void Focus();
    void EndEditing();
    /// The number of characters before the caret.
    int Caret() const { return caret; }
    void SetCaret(int position);

private:
    void OnDeselect() override { EndEditing(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    void PressKey(Key key);
    void Insert(std::string_view typed);
    void Erase(int from, int to);
    void Commit(std::string edited, int newCaret);
    bool Store(std::string_view value);
    void ShowText();
    void ShowCaret();

    std::string text;
    int caret = 0;
    bool focused = false;
    double caretMovedAt = 0.0;
    float slide = 0.0f;  ///< how far left the label has been moved
    Ref<Image> caretImage;
};

}  // namespace engine::ui
