/*
 * Keeps a picker's colour under a name, either in one list that the components of a run share or
 * in a preference. Enabling a component looks its colour up and hands it to the picker; disabling,
 * quitting and destroying store whatever the picker then holds. The shared file is read once, when
 * a component with the file strategy is first created or enabled. It is written back when such a
 * component is destroyed while the list is marked as changed.
 */
#include "appearance/picker/vehicle_color_persistence.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "appearance/picker/vehicle_color_picker.h"
#include "engine/core/files.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/world.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// What every persistence component of the run shares: the colours in the order first kept.
struct SavedColors {
    std::vector<std::pair<std::string, Color>> paletteSavedColors;
    std::filesystem::path paletteSaveFilePath;
    bool paletteSaveFileLoaded = false;
    // Raised by a new or changed colour and lowered after the file is written. A session-only
    // component can raise it too, and it then stays up until a file component is destroyed.
    bool paletteSaveFileOutdated = false;

    Color* Find(std::string_view name) {
        const auto found =
            std::ranges::find(paletteSavedColors, name, &std::pair<std::string, Color>::first);
        return found == paletteSavedColors.end() ? nullptr : &found->second;
    }

    // Accepts CRLF, a lone LF or a lone CR as the line end. A name already in the list takes the
    // colour from the text but keeps its place.
    void Read(std::string_view text) {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            // The last "#" splits the line, so a name may hold one itself: "Car#2#FF0000FF" is the
            // colour FF0000FF under "Car#2".
            const size_t mark = line.rfind('#');
            if (mark != std::string_view::npos) {
                if (const std::optional<Color> color = Color::Parse(line.substr(mark))) {
                    const std::string name(line.substr(0, mark));
                    if (Color* kept = Find(name)) {
                        *kept = *color;
                    } else {
                        paletteSavedColors.emplace_back(name, *color);
                    }
                }
            }
            if (end == text.size()) break;
            start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        }
    }

    std::string Written() const {
        std::string text;
        for (const auto& [name, color] : paletteSavedColors) {
            if (!text.empty()) text += "\r\n";
            text += name + "#" + VehicleColorPersistence::ToHex(color);
        }
        return text;
    }
};

SavedColors& Saved() {
    return PerRun<SavedColors>();
}

// Squared distance over the four channels. SaveColor compares it with 1e-10, which is a change of
// about 0.00001 in one channel, much finer than the 1/255 step that the file can hold.
float Difference(const Color& a, const Color& b) {
    const auto square = [](float x) { return x * x; };
    return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b) + square(a.a - b.a);
}

}  // namespace

std::string VehicleColorPersistence::ToHex(const Color& color) {
    // Clamping first keeps each channel at two digits; 0.5 becomes 127.5, rounds to 128 and is
    // written as 80.
    const auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a));
}

void VehicleColorPersistence::OnCreate() {
    if (!paletteZmw) {
        if (auto* picker = Owner().Get<VehicleColorPicker>()) paletteZmw = *picker;
    }
    InitStatic();
}

void VehicleColorPersistence::InitStatic() {
    SavedColors& saved = Saved();
    if (saved.paletteSaveFilePath.empty())
        saved.paletteSaveFilePath = World::Current().DataFolder() / FileName;
    if (saved.paletteSaveFileLoaded || paletteSaveStrategy != DriveSaveStrategy::File) return;
    if (const std::optional<std::string> text = ReadFile(saved.paletteSaveFilePath))
        saved.Read(*text);
    // Set even when nothing could be read, so a missing file is not tried again during the run.
    saved.paletteSaveFileLoaded = true;
}

void VehicleColorPersistence::SaveColor(const Color& color) {
    if (paletteSaveName.empty()) return;
    if (paletteSaveStrategy == DriveSaveStrategy::Prefs) {
        Prefs().SetString(PrefsPrefix + paletteSaveName, "#" + ToHex(color));
        return;
    }
    SavedColors& saved = Saved();
    if (Color* kept = saved.Find(paletteSaveName)) {
        if (Difference(*kept, color) >= 1e-10f) saved.paletteSaveFileOutdated = true;
        *kept = color;
    } else {
        saved.paletteSavedColors.emplace_back(paletteSaveName, color);
        saved.paletteSaveFileOutdated = true;
    }
}

bool VehicleColorPersistence::LoadColor(Color& color) {
    color = Colors::White;
    if (paletteSaveName.empty()) return false;
    if (paletteSaveStrategy == DriveSaveStrategy::Prefs) {
        const std::string key = PrefsPrefix + paletteSaveName;
        if (!Prefs().Has(key)) return false;
        const std::optional<Color> parsed = Color::Parse(Prefs().GetString(key));
        if (parsed) color = *parsed;
        return parsed.has_value();
    }
    const Color* kept = Saved().Find(paletteSaveName);
    if (kept) color = *kept;
    return kept != nullptr;
}

void VehicleColorPersistence::OnEnable() {
    InitStatic();
    Color color;
    // When nothing is kept, the white that LoadColor filled in is dropped and the picker stays as
    // it was.
    if (paletteZmw && LoadColor(color)) paletteZmw->SetColor(color);
}

void VehicleColorPersistence::SaveShown() {
    if (paletteZmw) SaveColor(paletteZmw->GetColor());
}

void VehicleColorPersistence::OnDisable() {
    SaveShown();
}

void VehicleColorPersistence::OnApplicationQuit() {
    SaveShown();
}

void VehicleColorPersistence::OnDestroy() {
    // Has to come before the flag is tested, since this last save may be what raises it.
    SaveShown();
    SavedColors& saved = Saved();
    if (saved.paletteSaveFileOutdated && paletteSaveStrategy == DriveSaveStrategy::File) {
        WriteFile(saved.paletteSaveFilePath, saved.Written(), Readers::Owner);
        saved.paletteSaveFileOutdated = false;
    }
}

}  // namespace Tarmavion
