/*
 * Runs a button's click handlers: a primary pointer click and a call from code take the same path,
 * bindings first and `clicked` last.
 */
#include "engine/ui/controls/button.h"

namespace engine::ui {

void Button::Bind(std::string name, std::function<void()> call) {
    bindings.push_back({std::move(name), nullptr, std::move(call)});
}

bool Button::IsBoundTo(const Component& target, std::string_view name) const {
    // A handler bound without a target never matches, as its null target equals no component's
    // address.
    return std::ranges::any_of(bindings, [&](const Binding& binding) {
        return binding.target == &target && binding.name == name;
    });
}

void Button::Click() {
    if (!ActiveAndEnabled() || !IsInteractable()) return;
    // A copy, since a handler may bind another.
    for (const Binding& binding : std::vector(bindings)) binding.call();
    clicked.Raise();
}

void Button::OnPointerClick(PointerEvent& event) {
    if (event.IsPrimary()) Click();
}

}  // namespace engine::ui
