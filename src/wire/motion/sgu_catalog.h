#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace QRX::Multiplayer {

/// One looping sound of a siren and loudspeaker kit.
struct SguTone {
    std::string Title;
    std::string Resource;
    float Volume = 1.0f;
};

/// One kit. Its tones count from 1; tone 0 is silence.
struct SguPreset {
    static constexpr int ToneCount = 5;

    /// Null for a slot that is empty or out of range.
    const SguTone* GetTone(int tone) const;

    std::string Title;
    std::array<std::optional<SguTone>, ToneCount> tones;
};

/// The kits that every player knows by the same numbers. They count from 1; preset 0 is no kit.
/// The numbers are stored in saves and sent to peers, which is why they have gaps.
namespace SguCatalog {

inline constexpr std::string_view ButtonResource = "Sgu/click";
inline constexpr int PresetCount = 49;

int AvailablePresetCount();
/// Null for a slot that is empty or out of range.
const SguPreset* GetPreset(int preset);
bool IsAvailable(int preset);
const SguTone* GetTone(int preset, int tone);

}  // namespace SguCatalog

}  // namespace QRX::Multiplayer
