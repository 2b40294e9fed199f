/*
 * Builds a fixed table of siren kits and looks up kits and their tones by number. BuildPresets
 * fills the slots through Kit, which joins a folder and clip names into resource paths. Presets
 * holds the finished table, and the lookups read it through Numbered, so an unknown number gives
 * null. The number in a kit's title is not its lookup number: the title ending in 4 sits at number
 * 8.
 */
#include "wire/motion/sgu_catalog.h"

#include <algorithm>

namespace QRX::Multiplayer {
namespace {

using PresetSlots = std::array<std::optional<SguPreset>, SguCatalog::PresetCount>;

// These names are also the clip names of the library kits, so changing one changes the resource
// paths too.
constexpr std::array<const char*, SguPreset::ToneCount> toneTitles{"siren", "rumbler1", "rumbler2",
                                                                   "horn", "warning"};
// Array indexes from 0, so GetTone reaches the same tones as 3 and 5.
constexpr int rumbler2 = 2, warning = 4;
constexpr float softened = 0.588235f;

/// A null clip leaves its slot empty.
SguPreset Kit(std::string title, const std::array<const char*, SguPreset::ToneCount>& clips,
              const std::string& folder) {
    SguPreset kit{std::move(title)};
    for (int slot = 0; slot < SguPreset::ToneCount; ++slot) {
        if (clips[slot]) kit.tones[slot] = SguTone{toneTitles[slot], folder + clips[slot]};
    }
    return kit;
}

PresetSlots BuildPresets() {
    PresetSlots slots;
    const auto preset = [&](int number) -> std::optional<SguPreset>& { return slots[number - 1]; };
    const auto library = [](const char* title, const std::string& folder) {
        return Kit(title, toneTitles, "Sgu/Library/" + folder + "/");
    };

    preset(1) = Kit("Комплект 1", {"k10_wail", "k10_yelp", "k10_yelp2", "k10_horn"}, "Sgu/");
    preset(2) =
        Kit("Комплект 2",
            {"k20_wail", "k20_yelp", "k20_ambulance", "k10_horn", "Library/common/k20_warning"},
            "Sgu/");
    // The null keeps the horn at tone 4, while tone 3 gives null. The fifth clip is left out and
    // so is null too.
    preset(3) = Kit("Комплект 3", {"k30_wail", "k30_yelp", nullptr, "k30_horn"}, "Sgu/");
    preset(8) = library("Комплект 4", "Orvent/V4");
    preset(14) = library("Комплект 5", "Orvent/V5");
    preset(18) = library("Комплект 6", "Zvonar/Z6/city");
    preset(21) = library("Комплект 7", "Zvonar/Z7");
    preset(22) = library("Комплект 8", "Klaxor");
    preset(40) = library("Комплект 9", "Trubach/T9");
    preset(46) = library("Комплект 10", "Trubach/T10");

    preset(1)->tones[rumbler2]->Volume = softened;
    preset(2)->tones[rumbler2]->Volume = softened;
    preset(2)->tones[warning]->Volume = softened;
    preset(14)->tones[rumbler2]->Volume = 0.7f;
    preset(22)->tones[warning]->Resource = "Sgu/Library/default_sounds/default_warning";
    return slots;
}

// Built on the first call and constant afterwards, so pointers into it stay usable between calls.
const PresetSlots& Presets() {
    static const PresetSlots presets = BuildPresets();
    return presets;
}

// Checks the range before it indexes: of 49 slots, 49 reads index 48, while 0 and 50 give null.
template <class T, std::size_t Count>
const T* Numbered(const std::array<std::optional<T>, Count>& slots, int number) {
    if (number < 1 || number > static_cast<int>(Count) || !slots[number - 1]) return nullptr;
    return &*slots[number - 1];
}

}  // namespace

const SguTone* SguPreset::GetTone(int tone) const {
    return Numbered(tones, tone);
}

int SguCatalog::AvailablePresetCount() {
    return static_cast<int>(
        std::ranges::count_if(Presets(), [](const auto& slot) { return slot.has_value(); }));
}

const SguPreset* SguCatalog::GetPreset(int preset) {
    return Numbered(Presets(), preset);
}

bool SguCatalog::IsAvailable(int preset) {
    return GetPreset(preset) != nullptr;
}

const SguTone* SguCatalog::GetTone(int preset, int tone) {
    const SguPreset* kit = GetPreset(preset);
    return kit ? kit->GetTone(tone) : nullptr;
}

}  // namespace QRX::Multiplayer
