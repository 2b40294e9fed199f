#pragma once

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace QRX::Localization {

class Localizer;

/// Keeps the labels of all screens in the current language without their help: it translates them
/// a few times after each scene load, as screens fill in, and at each change of language.
class QrxUiLocalizationRuntime final : public engine::Component {
public:
    /// Binds and translates every loaded label, hidden ones too, except those that have an owner
    /// and the text typed into input fields.
    static void RefreshAllTexts();

private:
    void OnEnable() override;
    void OnDisable() override { subscriptions.Clear(); }
    void OnApplicationQuit() override { quitting = true; }

    void ScheduleRefresh();
    engine::Routine RefreshAfterSceneLoad();
    void HandleLanguageChanged();
    void EnsurePhrasesRegistered();

    engine::Subscriptions subscriptions;
    engine::RoutineHandle refreshRoutine;
    engine::Ref<Localizer> registeredLocalization;
    engine::Ref<engine::Object> phraseRoot;
    bool quitting = false;
};

}  // namespace QRX::Localization
