// The preferences file after any damage: the game opens it or says why not, and a flush that it
// reports done can be read back.
//
// The input damages a good file: each four bytes name a place (three bytes) and the bits to flip
// there (one). A first byte above 0x7f also cuts the file short at the first place.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <span>
#include "engine/core/sqlite_preferences.h"

#include "fuzz_driver.h"
#include "quiet_log.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<char>;

const support::TempFolder folder;
const std::filesystem::path file = folder.Path() / "preferences.db";

void Clear() {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::filesystem::remove(entry.path());
    }
}

/// A file of several pages, with every kind of value, as the game leaves it.
Bytes GoodFile() {
    Clear();
    {
        engine::SqlitePreferences preferences(file);
        for (int key = 0; key < 40; ++key) {
            preferences.SetInt("int." + std::to_string(key), key * 7919);
            preferences.SetFloat("float." + std::to_string(key), key * 0.25f);
        }
        preferences.SetString("QRX.UserData.v1", std::string(9000, '{'));
        preferences.Flush();
    }
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteDamaged(const Bytes& good, std::span<const std::uint8_t> input) {
    Bytes damaged = good;
    for (std::size_t at = 0; at + 4 <= input.size(); at += 4) {
        const std::size_t place =
            (input[at] | input[at + 1] << 8 | input[at + 2] << 16) % good.size();
        damaged[place] = static_cast<char>(damaged[place] ^ input[at + 3]);
    }
    if (input.size() >= 4 && input[0] > 0x7f) {
        damaged.resize((input[0] | input[1] << 8 | input[2] << 16) % good.size());
    }
    Clear();
    std::ofstream(file, std::ios::binary).write(damaged.data(), std::ssize(damaged));
}

void Run(std::span<const std::uint8_t> input) {
    fuzz::QuietLog();
    static const Bytes good = GoodFile();
    WriteDamaged(good, input);
    try {
        engine::SqlitePreferences preferences(file);
        for (int key = 0; key < 40; ++key) preferences.GetInt("int." + std::to_string(key));
        preferences.SetInt("written", 1);
        preferences.SetString("QRX.UserData.v1", std::string(9000, '['));
        if (!preferences.Flush()) return;
        const engine::SqlitePreferences reopened(file);
        if (reopened.GetInt("written") != 1) std::abort();
        if (reopened.GetString("QRX.UserData.v1") != std::string(9000, '[')) std::abort();
    } catch (const std::runtime_error&) {
        // A file that cannot be opened at all ends the game with a line that names it.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
