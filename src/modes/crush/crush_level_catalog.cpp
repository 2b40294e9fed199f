/*
 * Looks up level templates by index and keeps the best rating of each in the saved preferences.
 * Completed levels and total stars are worked out from those ratings on each call, not stored.
 */
#include "modes/crush/crush_level_catalog.h"

#include <string>

#include "engine/core/math.h"
#include "engine/scene/world.h"

using namespace engine;

namespace Tarmavion {

namespace {

std::string KeyOf(int index) {
    return std::string(CrushLevelCatalog::RatingKey) + std::to_string(index);
}

}  // namespace

const TemplatePtr& CrushLevelCatalog::Item(int index) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const TemplatePtr none;
    return index >= 0 && index < Count() ? levels[index] : none;
}

// Counting stops at the first level without a star: ratings 3, 1, 0, 2 give 2.
int CrushLevelCatalog::CompletedLevels() const {
    int completed = 0;
    while (completed < Count() && BestRating(completed) > 0) ++completed;
    return completed;
}

std::int64_t CrushLevelCatalog::TotalStars() const {
    std::int64_t stars = 0;
    for (int i = 0; i < Count(); ++i) stars += BestRating(i);
    return stars;
}

int CrushLevelCatalog::BestRating(int index) {
    if (index < 0) return 0;
    return Clamp(Prefs().GetInt(KeyOf(index), 0), 0, 3);
}

void CrushLevelCatalog::RecordRating(int index, int rating) {
    // A rating that does not beat the saved one is dropped.
    if (index < 0 || rating <= BestRating(index)) return;
    Prefs().SetInt(KeyOf(index), Clamp(rating, 0, 3));
    Prefs().Flush();
}

}  // namespace Tarmavion
