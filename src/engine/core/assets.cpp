/*
 * Finds the assets folder by climbing from the running program's own place, then resolves and
 * reads assets by name below it.
 */
#include "engine/core/assets.h"

#include <fmt/format.h>

#include "engine/core/files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path FindAssets() {
    std::error_code ignored;
    // On failure the path is empty, the loop does not run and the error below is thrown.
    const fs::path program = fs::read_symlink("/proc/self/exe", ignored);
    for (fs::path folder = program.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        const fs::path candidate = folder / "share/tarmavion/assets";
        if (fs::is_directory(candidate, ignored)) return candidate;
    }
    throw AssetError(
        fmt::format("No share/tarmavion/assets folder was found above {}.", program.string()));
}

}  // namespace

fs::path AssetPath(std::string_view name) {
    // The search runs once; if it throws, the next call tries again.
    static const fs::path root = FindAssets();
    return root / name;
}

std::string ReadAsset(std::string_view name) {
    std::optional<std::string> text = ReadFile(AssetPath(name));
    if (!text) throw AssetError(fmt::format("assets/{}: the file cannot be read.", name));
    return std::move(*text);
}

}  // namespace engine
