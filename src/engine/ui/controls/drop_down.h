#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// Shows one of several options, and all of them in a list when it is clicked.
class DropDown final : public Control {
public:
    Ref<Label> caption;  ///< shows the chosen option; the list's rows copy its style
    float rowHeight = 64.0f;
    int maxVisibleRows = 6;
    float cornerRadius = 12.0f;
    Color listColor{0.16f, 0.16f, 0.16f};
    Color chosenColor{0.3f, 0.3f, 0.3f};
    Signal<int> changed;

    const std::vector<std::string>& Options() const { return options; }
    /// Keeps the value where it still names an option, and does not notify.
    void SetOptions(std::vector<std::string> newOptions);
    int Value() const { return value; }
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const { return static_cast<bool>(popup); }
    void Open();
    void Close();

private:
    void OnDisable() override;
    void OnPointerClick(PointerEvent& event) override;
    ScrollView& AddList(Box& cover);
    void AddRow(Object& rows, int index);

    std::vector<std::string> options;
    int value = 0;
    Ref<Object> popup;
};

}  // namespace engine::ui
