// The player document as the save holds it: any text is read without a fault, and whatever is
// read is written in a form that reads back whole and is written again the same.

#include <cstdlib>
#include <string>
#include <vector>

#include <span>
#include "engine/core/clock.h"
#include "engine/core/preferences.h"
#include "engine/scene/world.h"

#include "fuzz_driver.h"
#include "player_data/document/document_json.h"
#include "quiet_log.h"

namespace {

using namespace QRX::UserData;

/// Documents take the time of day from the World.
struct Reader {
    engine::ManualClock clock;
    engine::Preferences preferences;
    engine::World world{{clock, preferences}};
};

std::string Write(const ParsedDocument& parsed) {
    return WriteDocument(parsed.document, JsonLayout::Compact, parsed.newer.get());
}

void Run(std::span<const std::uint8_t> input) {
    fuzz::QuietLog();
    static Reader reader;
    const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());

    try {
        ParseDocument(text);
    } catch (const std::exception&) {
        // Refused whole, as a cloud import refuses it.
    }
    std::vector<std::string> skipped;
    std::optional<ParsedDocument> parsed;
    try {
        parsed = ParseDocument(text, &skipped);
    } catch (const std::exception&) {
        return;
    }
    if (!parsed) return;
    parsed->document.EnsureDefaults();
    const std::string written = Write(*parsed);

    std::vector<std::string> again;
    const std::optional<ParsedDocument> reread = ParseDocument(written, &again);
    if (!reread || !again.empty()) std::abort();
    if (Write(*reread) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Run({data, size});
    return 0;
}
