/*
 * Holds the one list of gallery pages, which both the index and the scene registration walk.
 */
#include "content/dev/crush_gallery_pages.h"
#include "content/dev/free_roam_gallery_pages.h"
#include "content/dev/free_roam_howto_page.h"
#include "content/dev/parking_gallery_pages.h"
#include "content/dev/ui_gallery.h"

namespace Tarmavion::Content {

// The list is made on the first call and does not change afterwards, so scenes may keep references
// to its entries. SimplePage wraps builders that finish in one call; FreeRoamMaps is written out
// because its builder returns a SceneBuild itself.
const std::vector<UiGalleryPage>& UiGalleryPages() {
    // One line a page; its builder lives beside the mode it shows.
    static const std::vector<UiGalleryPage> pages = {
        SimplePage("ParkingLastLevel", "Parking: the next level after the last",
                   BuildParkingLastLevelPage),
        SimplePage("ParkingOldProgress", "Parking: stars kept from the older levels",
                   BuildParkingOldProgressPage),
        SimplePage("CrushHints", "Destruction: the hints worded", BuildCrushHintsPage),
        {"FreeRoamMaps", "Free roam: no minimap, and the map's legend without challenges",
         BuildFreeRoamMapsPage},
        SimplePage("FreeRoamHowTo", "Free roam: the rules of each challenge",
                   BuildFreeRoamHowToPage),
    };
    return pages;
}

}  // namespace Tarmavion::Content
