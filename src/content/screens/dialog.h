#pragma once

#include "content/screens/widgets.h"

namespace Tarmavion::Content {

/// A window in the middle of a dimmed screen, as high as what is put into it.
struct Dialog {
    Widget<ui::Image> backdrop;  ///< the object that is shown and hidden
    Widget<ui::Image> window;    ///< a column
    Widget<ui::Label> title;
};

Dialog AddDialog(Node screen, std::string name, float width);

/// Makes every button that is under `screen` by now sound when it is pressed.
void AddClickSounds(Node screen);

}  // namespace Tarmavion::Content
