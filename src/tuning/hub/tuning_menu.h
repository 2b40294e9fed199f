#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion::Garage {

class GaragePanel;

/// The garage's tuning screen: a strip of categories, each of which opens a page of its own over
/// the car, and a way back to where the screen was opened from.
class TuningMenu final : public engine::Component {
public:
    /// A category's tab on the strip and the page that it opens.
    struct Category {
        engine::Ref<engine::ui::Button> tab;
        engine::Ref<engine::Object> page;
    };

    engine::Ref<engine::Object> categoryMenu;  ///< the strip and its header
    std::vector<Category> categories;
    engine::Ref<GaragePanel> garage;  ///< which knows where the screen was opened from

    /// Hides the strip and shows the category's page.
    void Open(int index);
    /// Closes whichever page is open and shows the strip again.
    void ShowCategories();
    /// Leaves the tuning screen.
    void Leave();
    /// The open page's index, or -1 on the strip.
    int OpenIndex() const;

private:
    void OnCreate() override;
    void OnEnable() override;

    engine::Subscriptions clicks;
};

}  // namespace Tarmavion::Garage
