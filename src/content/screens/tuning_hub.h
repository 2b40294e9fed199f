#pragma once

#include <string>
#include <string_view>

#include "content/screens/widgets.h"

namespace Tarmavion::Garage {
class GaragePanel;
class TuningMenu;
}  // namespace Tarmavion::Garage

namespace Tarmavion::Content {

/// One page of the tuning screen, as its builder is handed it: hidden until its category is
/// chosen, with a header of the hub's making above `body`.
struct TuningPage {
    Node root;
    Node body;                  ///< the room under the header
    Widget<ui::Button> back;    ///< back to the categories, unless the builder binds it itself
    Widget<ui::Label> title;    ///< the category's name, unless the builder names it otherwise
    Widget<ui::Label> balance;  ///< the player's coins, kept current
    Garage::TuningMenu& menu;
};

/// Fills a page of the tuning screen.
using TuningPageBuilder = void (*)(const TuningPage& page);

/// A category of the tuning screen: its card on the strip and the builder of its page.
struct TuningCategory {
    std::string name;         ///< of its card and its page, such as "Performance"
    std::string_view phrase;  ///< its caption
    Icon icon;
    TuningPageBuilder build;
};

/// Adds the tuning screen, closed, with a page for each category. The garage opens it and is
/// where it goes back to.
Garage::TuningMenu& AddTuningScreen(Node screen, Garage::GaragePanel& garage);

}  // namespace Tarmavion::Content
