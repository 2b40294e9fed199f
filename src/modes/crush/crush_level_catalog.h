#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace Tarmavion {

/// The destruction levels in order, and the best stars ever earned on each.
class CrushLevelCatalog {
public:
    static constexpr std::string_view RatingKey = "Tarmavion.Crush.Rating.v1.";

    std::vector<engine::TemplatePtr> levels;

    int Count() const { return static_cast<int>(levels.size()); }
    /// Null outside the list.
    const engine::TemplatePtr& Item(int index) const;
    /// How many levels in a row, from the first, have at least one star.
    int CompletedLevels() const;
    /// Stars of all levels together, summed without overflow.
    std::int64_t TotalStars() const;

    /// 0 to 3; 0 when never earned.
    static int BestRating(int index);
    /// Keeps `rating` when it beats the best, and saves it.
    static void RecordRating(int index, int rating);
};

}  // namespace Tarmavion
