#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/control.h"

namespace engine::ui {

/// A control that is clicked.
class Button : public Control {
public:
    /// A click handler that a screen's builder gave it, under a name that code can look for.
    struct Binding {
        std::string name;
        Ref<Component> target;  ///< unset for a handler that is no component's operation
        std::function<void()> call;
    };

    Signal<> clicked;  ///< raised after the bindings are called

    void Bind(std::string name, std::function<void()> call);
    /// Calls the operation for as long as `target` exists.
    template <class T, class Result>
    void Bind(std::string name, T& target, Result (T::*operation)()) {
        const auto call = [ref = Ref<T>(target), operation] {
            if (ref) ((*ref).*operation)();
        };
        bindings.push_back({std::move(name), target, call});
    }
    const std::vector<Binding>& Bindings() const { return bindings; }
    bool IsBoundTo(const Component& target, std::string_view name) const;
    /// Ends every subscription to `clicked`. The bindings stay.
    void RemoveListeners() { clicked = {}; }

    /// Does what a click does: nothing while it is inactive or not interactable.
    void Click();

protected:
    void OnPointerClick(PointerEvent& event) override;

private:
    std::vector<Binding> bindings;
};

}  // namespace engine::ui
