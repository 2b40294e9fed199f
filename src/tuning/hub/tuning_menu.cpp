/*
 * Switches between the category strip and the pages, storing no current page: which one is open is
 * read from the pages' own active flags, so a page that closes itself is noticed.
 */
#include "tuning/hub/tuning_menu.h"

#include "engine/ui/controls/button.h"
#include "shell/garage/garage_panel.h"

using namespace engine;

namespace Tarmavion::Garage {

void TuningMenu::OnCreate() {
    for (int index = 0; index < std::ssize(categories); ++index) {
        // The index is captured rather than the element, and Open checks it again at each click.
        if (const Ref<ui::Button>& tab = categories[index].tab)
            clicks += tab->clicked.Subscribe([this, index] { Open(index); });
    }
}

void TuningMenu::OnEnable() {
    // Each visit starts on the strip, whichever page was open when the screen was left.
    ShowCategories();
}

void TuningMenu::Open(int index) {
    // Refused before anything is hidden, so a category without a page leaves the strip usable.
    if (index < 0 || index >= std::ssize(categories) || !categories[index].page) return;
    if (categoryMenu) categoryMenu->SetActive(false);
    for (int other = 0; other < std::ssize(categories); ++other) {
        if (other != index && categories[other].page) categories[other].page->SetActive(false);
    }
    categories[index].page->SetActive(true);
}

void TuningMenu::ShowCategories() {
    for (const Category& category : categories) {
        if (category.page) category.page->SetActive(false);
    }
    if (categoryMenu) categoryMenu->SetActive(true);
}

void TuningMenu::Leave() {
    // Without a garage there is nowhere to return to, and the call does nothing.
    if (garage) garage->ReturnFromTuning();
}

int TuningMenu::OpenIndex() const {
    for (int index = 0; index < std::ssize(categories); ++index) {
        if (categories[index].page && categories[index].page->ActiveSelf()) return index;
    }
    return -1;
}

}  // namespace Tarmavion::Garage
