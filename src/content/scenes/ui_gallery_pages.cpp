#include "content/scenes/ui_gallery.h"
#include "content/training/parking_gallery_pages.h"

namespace Tarmavion::Content {

const std::vector<UiGalleryPage>& UiGalleryPages() {
    // One line a page; its builder lives beside the mode it shows.
    static const std::vector<UiGalleryPage> pages = {
        SimplePage("ParkingOldProgress", "Parking: stars kept from the older levels",
                   BuildParkingOldProgressPage),
    };
    return pages;
}

}  // namespace Tarmavion::Content
