/*
 * Defines the colour constants from which meshes and materials are painted, all fixed at compile
 * time, so they can be read in any order and from any thread. Single colours have names, while the
 * arrays gather alternatives from which one can be picked by index. Some arrays list named
 * colours, which must therefore be defined above them; the others turn plain hex codes into
 * colours through Range.
 */
#pragma once

#include <array>

#include "engine/core/color.h"

/// Every colour of the city.
namespace Tarmavion::Content::City::Palette {

using engine::Color;

// The array's length comes from the number of codes: the four codes of Tiles give a std::array of
// four colours. At least one code is needed, since the element type is deduced from the arguments.
template <class... Codes>
constexpr auto Range(Codes... codes) {
    return std::array{Color::Hex(codes)...};
}

inline constexpr Color Asphalt = Color::Hex(0x5E6168), Tarmac = Color::Hex(0x73747A),
                       Paving = Color::Hex(0xBDB5A8), Cobbles = Color::Hex(0xC4A98C),
                       Concrete = Color::Hex(0xA3A29E), Kerb = Color::Hex(0xD3CEC4),
                       Grass = Color::Hex(0x76A04A), ForestFloor = Color::Hex(0x5F8B42),
                       Gravel = Color::Hex(0xA8977C), Sand = Color::Hex(0xD3B380),
                       Earth = Color::Hex(0xA37E57), Rock = Color::Hex(0x8F8B86),
                       Water = Color::Hex(0x2C7691);

inline constexpr Color White = Color::Hex(0xEFECE4), Stone = Color::Hex(0xD8CAAE),
                       Steel = Color::Hex(0x8E979F), Iron = Color::Hex(0x353C45),
                       Black = Color::Hex(0x1D2026), Glass = Color::Hex(0x35506A),
                       Wood = Color::Hex(0x9A6B44), Bark = Color::Hex(0x6B4F3A),
                       Copper = Color::Hex(0x5FA392), Gold = Color::Hex(0xEDBB4A);

inline constexpr Color Red = Color::Hex(0xCC4638), Orange = Color::Hex(0xE8823A),
                       Yellow = Color::Hex(0xF0BF3C), Green = Color::Hex(0x2F8560),
                       Teal = Color::Hex(0x2B9198), Blue = Color::Hex(0x3268AD),
                       Navy = Color::Hex(0x2B3D5C);

inline constexpr Color Leaves = Color::Hex(0x5C9B3F), YoungLeaves = Color::Hex(0x93B743),
                       Blossom = Color::Hex(0xF5B5C2), Needles = Color::Hex(0x3B7C4E),
                       Hedge = Color::Hex(0x487F3C);

// Adding or removing a colour changes the array's size and type, so code that picks by index
// should take the bound from size().
inline constexpr std::array Accents{Red, Orange, Green, Teal, Blue, Navy};
inline constexpr std::array Freight{Red, Orange, Yellow, Green, Teal, Blue, Steel};
inline constexpr auto Plasters =
    Range(0xEBCB8B, 0xE3A078, 0xEFE2C6, 0xD9866F, 0xA9C4B0, 0xA6BDD1, 0xE8B9A8, 0xDDB062);
inline constexpr auto Tiles = Range(0xB85A3E, 0xA34C38, 0xC56F47, 0x596273);
inline constexpr auto Bricks = Range(0xB0624A, 0xC98B62, 0xE4D7BE, 0x96584A, 0xD9D6CE);
inline constexpr auto Claddings = Range(0xDAD8D0, 0xC9BBA2, 0x7F8D9B, 0x46566A, 0xB98F74);
inline constexpr auto Boards = Range(0xF0E8D4, 0xBBD2DD, 0xEED9A0, 0xC6D6B4, 0xE3B7A2);
inline constexpr auto Sheeting = Range(0x8FA6B5, 0xC8C6BC, 0xB4705A, 0x7F9C8C, 0xD2BE92);

}  // namespace Tarmavion::Content::City::Palette
