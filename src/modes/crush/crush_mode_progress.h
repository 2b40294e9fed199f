#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class CrushLevelCatalog;

/// The main menu's count of destruction stars earned out of all there are.
class CrushModeProgress final : public engine::Component {
public:
    std::shared_ptr<const CrushLevelCatalog> catalog;
    engine::Ref<engine::ui::Label> stars;

private:
    void OnEnable() override;
};

}  // namespace Tarmavion
