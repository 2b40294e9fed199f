// A settings sheet of any text: it is read, or refused with a line that names the file and the
// key, and never faults. Every value is read as every type that sheets hold.

#include <span>
#include "engine/core/assets.h"
#include "engine/core/sheet.h"

#include "fuzz_driver.h"
#include "quiet_log.h"

namespace {

using engine::Sheet;

template <class T>
void TryAs(const Sheet& sheet) {
    try {
        (void)sheet.As<T>();
    } catch (const engine::AssetError&) {
    }
}

void ReadEverything(const Sheet& sheet, int depth) {
    TryAs<bool>(sheet);
    TryAs<int>(sheet);
    TryAs<float>(sheet);
    TryAs<std::string>(sheet);
    TryAs<engine::Vec2>(sheet);
    TryAs<engine::Vec3>(sheet);
    TryAs<engine::Vec4>(sheet);
    TryAs<engine::Color>(sheet);
    TryAs<std::vector<float>>(sheet);
    TryAs<std::vector<std::string>>(sheet);
    try {
        (void)sheet.OneOf<int>({"Low", "Medium", "High"});
    } catch (const engine::AssetError&) {
    }
    if (depth == 8) return;
    try {
        for (const Sheet& item : sheet.Items()) ReadEverything(item, depth + 1);
    } catch (const engine::AssetError&) {
    }
    try {
        for (const auto& [key, member] : sheet.Members()) {
            ReadEverything(member, depth + 1);
            (void)sheet.Get<float>(key, 0.0f);
        }
    } catch (const engine::AssetError&) {
    }
}

void Run(std::span<const std::uint8_t> input) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
    try {
        ReadEverything(Sheet::Parse(text, "fuzz.json"), 0);
    } catch (const engine::AssetError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
