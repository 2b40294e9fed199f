#pragma once

#include <string>
#include <string_view>

namespace Tarmavion {

/// A slot's part name as the icon and title tables know it: without spaces or apostrophes, in
/// lower case. So "Front Bumper" and "frontbumper" are one name, while a dash stays.
std::string NormalizedPartName(std::string_view partName);

}  // namespace Tarmavion
