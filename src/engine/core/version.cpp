/*
 * Returns the text of the TARMAVION_VERSION macro as a view.
 */
#include "engine/core/version.h"

namespace engine {

std::string_view ApplicationVersion() {
    return TARMAVION_VERSION;
}

}  // namespace engine
