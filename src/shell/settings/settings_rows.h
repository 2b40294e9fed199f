#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

/// A row of buttons of which one is chosen. It writes their labels itself.
class ChoiceRow : public engine::Component, public QRX::Localization::IQrxLocalizationOwner {
public:
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    std::vector<engine::Ref<engine::ui::Label>> labels;  ///< by button

    virtual void Select(int index) = 0;

protected:
    void OnEnable() override;
    void Refresh();

    engine::Subscriptions subscriptions;

private:
    virtual int Chosen() const = 0;
    virtual std::string Caption(int index) const = 0;
    virtual bool Usable(int /*index*/) const { return true; }

    void OnStart() override { Refresh(); }
    void OnDisable() override { subscriptions.Clear(); }
};

class RenderScaleButtons final : public ChoiceRow {
public:
    void Select(int index) override;

private:
    void OnEnable() override;
    int Chosen() const override;
    std::string Caption(int index) const override;
};

/// Stands in for a drop-down, which goes on holding the value and telling of its changes.
class SettingsChoiceButtons final : public ChoiceRow {
public:
    engine::Ref<engine::ui::DropDown> source;

    void Select(int index) override;

private:
    /// After whoever fills the drop-down as it starts.
    int ExecutionOrder() const override { return 100; }
    void OnCreate() override;
    void OnEnable() override;
    int Chosen() const override;
    std::string Caption(int index) const override;
    bool Usable(int index) const override;
};

/// The four languages, each named in itself.
class LanguageButtons final : public ChoiceRow {
public:
    static constexpr int Count = 4;

    void Select(int index) override;

private:
    int Chosen() const override;
    std::string Caption(int index) const override;
};

}  // namespace Tarmavion
