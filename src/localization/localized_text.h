#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace QRX::Localization {

/// Binds the label on its object to a phrase, and keeps it in the current language. Disable it to
/// write the label by hand.
class LocalizedText final : public engine::Component {
public:
    /// Gives the label a binder unless it has one, and shows the phrase at once.
    static LocalizedText& Bind(engine::ui::Label& label, std::string_view phraseName);
    /// Translates a label whose text is a known phrase, and binds it so that it stays translated.
    /// A binder added this way lets go of the label once code writes another text.
    static void Recognize(engine::ui::Label& label);

    std::string fallbackText;  ///< shown when there is no such phrase
    bool capitals = false;     ///< shows the phrase in capitals, as its language writes them

    /// Empty while nothing is bound.
    const std::string& PhraseName() const { return phraseName; }
    void SetPhraseName(std::string_view name);

private:
    void OnEnable() override;
    void OnDisable() override { onUpdate.Reset(); }

    /// Shows the phrase again, or lets go.
    void Follow();
    void Show();
    bool StillShown() const;
    std::string Translation() const;

    std::string phraseName;
    std::optional<std::string> shownText;
    bool guessed = false;  ///< the phrase was told from the label's text, not named by anyone
    engine::Subscription onUpdate;
};

}  // namespace QRX::Localization
