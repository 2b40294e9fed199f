#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"
#include "localization/localization_owner.h"

namespace Tarmavion {

class TuningAnchor;
class TuningCategoryIcon;

/// A category button of the body-kit screen: a slot's pictogram, its title, and an outline when
/// it is the chosen one.
class TuningCategoryButton final : public engine::Component {
public:
    engine::Ref<engine::ui::Label> label;
    engine::Ref<TuningCategoryIcon> icon;
    engine::Ref<engine::ui::Outline> selectionOutline;  ///< may be missing

    void Bind(const TuningAnchor& slot, std::string_view caption);
    void SetCaption(std::string_view text);
    void SetSelected(bool selected);
};

/// A label that shows one phrase, in the language of the player's choice.
class TuningDockLabel final : public engine::Component,
                              public QRX::Localization::IQrxLocalizationOwner {
public:
    engine::Ref<engine::ui::Label> label;
    std::string phraseKey;

    void Refresh();

private:
    void OnEnable() override;
    void OnDisable() override { languages.Reset(); }

    engine::Subscription languages;
};

}  // namespace Tarmavion
