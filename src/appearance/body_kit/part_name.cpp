/*
 * Builds the lookup form of a part name byte by byte, lowering only A to Z, so letters outside
 * ASCII pass unchanged.
 */
#include "appearance/body_kit/part_name.h"

namespace Tarmavion {

std::string NormalizedPartName(std::string_view partName) {
    std::string normalized;
    normalized.reserve(partName.size());
    for (const char c : partName) {
        if (c == ' ' || c == '\'') continue;
        normalized += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return normalized;
}

}  // namespace Tarmavion
