/*
 * On being enabled, sets the menu label to the stars earned out of three per level, or to "0 / 0"
 * without a catalog.
 */
#include "modes/crush/crush_mode_progress.h"

#include <fmt/format.h>

#include "engine/ui/text/label.h"
#include "modes/crush/crush_level_catalog.h"

namespace Tarmavion {

void CrushModeProgress::OnEnable() {
    if (!stars) return;
    const std::int64_t earned = catalog ? catalog->TotalStars() : 0;
    const std::int64_t all = catalog ? std::int64_t{3} * catalog->Count() : 0;
    stars->SetText(fmt::format("{} / {}", earned, all));
}

}  // namespace Tarmavion
