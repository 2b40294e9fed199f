// Runs a fuzz target: first each seed as it stands, then inputs made by mutating the seeds, until
// the runs or the seconds are spent. The input that ends the program is left in "crash-input".
//
//     fuzz_save_document [--runs N] [--seconds S] [--seed K] [--max-bytes B] SEED_FILE_OR_FOLDER...

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_target.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// Points at the input that Run has under way, without owning it, and is null between runs.
const Bytes* current = nullptr;

/// Writes the input that was running; only calls that are safe in a signal handler.
void KeepCurrentInput() {
    // With no input running, as while the seeds are read, a crash-input file from an earlier run
    // stays untouched, since the truncating open is never reached.
    if (!current) return;
    const int file = open("crash-input", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return;
    if (write(file, current->data(), current->size()) < 0) {
    }
    close(file);
}

void OnFatalSignal(int signal) {
    KeepCurrentInput();
    // The default action must be back before the signal is raised again, or this handler would be
    // entered once more instead of the process ending by that signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A file that cannot be opened reads as empty bytes.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A folder gives only the regular files directly inside it, in the order the file system lists
// them, and that order decides which seed a given random number picks.
std::vector<Bytes> ReadSeeds(const std::vector<std::string>& places) {
    std::vector<Bytes> seeds;
    for (const std::string& place : places) {
        if (std::filesystem::is_directory(place)) {
            for (const auto& entry : std::filesystem::directory_iterator(place)) {
                if (entry.is_regular_file()) seeds.push_back(ReadFile(entry.path()));
            }
        } else {
            seeds.push_back(ReadFile(place));
        }
    }
    // Mutate indexes the seeds unconditionally, so with none given a single empty input takes
    // their place.
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

/// Changes an input in one of the ways that find most faults in parsers: flipped bits, bytes set
/// to edge values, bytes inserted, erased or repeated, and pieces of another seed spliced in.
class Mutator {
public:
    Mutator(unsigned seed, std::size_t maxBytes) : random(seed), maxBytes(maxBytes) {}

    // Applies one to six steps, each to the result of the last. The length limit is enforced only
    // at the end, so steps may pass it in between; seeds run as they stand are not cut.
    Bytes Mutate(const std::vector<Bytes>& seeds) {
        Bytes input = seeds[Below(seeds.size())];
        for (std::size_t steps = 1 + Below(6); steps > 0; --steps) Step(input, seeds);
        if (input.size() > maxBytes) input.resize(maxBytes);
        return input;
    }

private:
    // Gives 0 to count - 1, and 0 for a count of zero, where count - 1 would wrap to the largest
    // value. Callers that index must still rule out an empty container.
    std::size_t Below(std::size_t count) {
        return count == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    void Step(Bytes& input, const std::vector<Bytes>& seeds) {
        static constexpr std::uint8_t edges[] = {0,   1,    0x7f, 0x80, 0xff, '"', '{', '[',  ',',
                                                 ':', '\\', '0',  '9',  '-',  'e', '.', 0xd0, 0xe2};
        // May equal the size, so that an insertion can append; the cases that read or erase at
        // this place check for that first.
        const std::size_t at = Below(input.size() + 1);
        switch (Below(6)) {
            case 0:
                if (!input.empty()) input[Below(input.size())] ^= std::uint8_t(1u << Below(8));
                break;
            case 1:
                if (!input.empty()) input[Below(input.size())] = edges[Below(std::size(edges))];
                break;
            case 2: input.insert(input.begin() + at, edges[Below(std::size(edges))]); break;
            case 3:
                if (at < input.size()) {
                    // Erases at least one byte and at most the rest: with 10 bytes and at = 4,
                    // between 1 and 6 go.
                    input.erase(input.begin() + at,
                                input.begin() + at + 1 + Below(input.size() - at));
                }
                break;
            case 4:
                if (at < input.size()) {
                    const std::size_t length =
                        1 + Below(std::min<std::size_t>(64, input.size() - at));
                    // Copied out first, because a vector cannot insert a range of its own
                    // elements.
                    const Bytes piece(input.begin() + at, input.begin() + at + length);
                    input.insert(input.begin() + Below(input.size() + 1), piece.begin(),
                                 piece.end());
                }
                break;
            default: {
                const Bytes& other = seeds[Below(seeds.size())];
                // An empty seed has no byte to splice, and the length below would still come out
                // as 1.
                if (other.empty()) break;
                const std::size_t from = Below(other.size());
                const std::size_t length = 1 + Below(other.size() - from);
                input.insert(input.begin() + at, other.begin() + from,
                             other.begin() + from + length);
            }
        }
    }

    std::mt19937 random;
    std::size_t maxBytes;
};

// The input must outlive the call; a temporary from Mutate does, as it lasts until the full
// expression ends.
void Run(const Bytes& input) {
    current = &input;
    fuzz::RunOne(input);
    current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 10'000;
    double seconds = 0.0;
    unsigned seed = 1;
    std::size_t maxBytes = 64 * 1024;
    std::vector<std::string> places;
    for (int index = 1; index < argc; ++index) {
        const std::string_view option = argv[index];
        const bool valued = index + 1 < argc;
        if (option == "--runs" && valued) {
            runs = std::atol(argv[++index]);
        } else if (option == "--seconds" && valued) {
            seconds = std::atof(argv[++index]);
        } else if (option == "--seed" && valued) {
            seed = static_cast<unsigned>(std::atol(argv[++index]));
        } else if (option == "--max-bytes" && valued) {
            maxBytes = static_cast<std::size_t>(std::atol(argv[++index]));
        } else {
            places.emplace_back(option);
        }
    }
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(signal, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer by default exits after its report without raising a signal, so the handlers
    // above would miss it.
    __sanitizer_set_death_callback(KeepCurrentInput);
#endif

    const std::vector<Bytes> seeds = ReadSeeds(places);
    for (const Bytes& input : seeds) Run(input);

    Mutator mutator(seed, maxBytes);
    // Taken after the seeds have run, so their time does not count against the limit.
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (;; ++done) {
        // A positive time limit replaces the run count altogether. It is checked between inputs,
        // so a slow one can overrun it.
        if (seconds > 0.0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
            if (spent.count() >= seconds) break;
        } else if (done >= runs) {
            break;
        }
        Run(mutator.Mutate(seeds));
    }
    // The seeds are added to the mutants: 10000 runs from 3 seeds print 10003.
    std::printf("%ld inputs from %zu seeds, no fault\n", done + static_cast<long>(seeds.size()),
                seeds.size());
    return 0;
}
