// Runs a fuzz target on mutations of its seeds and of files given, for so many runs or seconds.
// Built with a sanitizer, a fault stops it; the input that caused it is written beside it first.
//
//     <target> [--runs N] [--seconds S] [--most-bytes B] [seed files...]

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <string_view>

#include "fuzz_driver.h"

namespace {

std::string current;  ///< the input under way, kept for the crash handler

void SaveCurrent(int signal) {
    std::ofstream("fuzz-crash.bin", std::ios::binary).write(current.data(), std::ssize(current));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Changes a copy of `input` as a fuzzer would: flips, insertions, cuts, repeats and splices.
class Mutator {
public:
    Mutator(std::size_t mostBytes, const std::vector<std::string>& pool)
        : mostBytes(mostBytes), pool(pool) {}

    std::string Mutate(std::string input) {
        for (std::size_t steps = 1 + Pick(2); steps > 0; --steps) Step(input);
        if (input.size() > mostBytes) input.resize(mostBytes);
        return input;
    }

private:
    std::size_t Pick(std::size_t below) { return below ? random() % below : 0; }

    void Step(std::string& input) {
        static constexpr std::string_view tokens[] = {"\r\n",
                                                      "\r\n\r\n",
                                                      ";",
                                                      ":",
                                                      "%",
                                                      "^",
                                                      "#",
                                                      "|",
                                                      "&",
                                                      "=",
                                                      "?",
                                                      "\"",
                                                      "{",
                                                      "}",
                                                      "Content-Length: ",
                                                      "Transfer-Encoding: chunked",
                                                      "0\r\n",
                                                      "ffffffff",
                                                      "J2:",
                                                      "M5:",
                                                      "U?",
                                                      "\xFF",
                                                      "\xC3\xA9",
                                                      "Request=Auth",
                                                      "\"fields\":"};
        const std::size_t at = Pick(input.size() + 1);
        switch (Pick(7)) {
            case 0:
                if (!input.empty()) input[Pick(input.size())] ^= static_cast<char>(1 << Pick(8));
                break;
            case 1: input.insert(at, tokens[Pick(std::size(tokens))]); break;
            case 2: input.erase(at, Pick(64)); break;
            case 3:  // a run of one byte, small or up to the limit
                input.insert(at, Pick(8) ? Pick(256) : Pick(mostBytes),
                             static_cast<char>(Pick(256)));
                break;
            case 4: {  // a stretch of the input repeated
                const std::size_t length = std::min<std::size_t>(input.size() - at, 1 + Pick(512));
                const std::string piece = input.substr(at, length);
                for (std::size_t times = Pick(64); times > 0; --times) input.insert(at, piece);
                break;
            }
            case 5: {  // a splice from another input
                const std::string& other = pool[Pick(pool.size())];
                input = input.substr(0, at) + other.substr(Pick(other.size() + 1));
                break;
            }
            default: input.insert(at, 1, static_cast<char>(Pick(256)));
        }
    }

    std::size_t mostBytes;
    const std::vector<std::string>& pool;
    std::mt19937_64 random{std::random_device{}()};
};

}  // namespace

int main(int argc, char** argv) {
    long runs = 100'000;
    double seconds = 1e9;
    std::size_t mostBytes = 256 * 1024;
    std::vector<std::string> pool = FuzzSeeds();
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::stol(argv[++i]);
        } else if (argument == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else if (argument == "--most-bytes" && i + 1 < argc) {
            mostBytes = std::stoul(argv[++i]);
        } else {
            std::ifstream file(argv[i], std::ios::binary);
            pool.emplace_back(std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>());
        }
    }
    for (int signal : {SIGSEGV, SIGABRT, SIGILL, SIGFPE, SIGBUS}) std::signal(signal, SaveCurrent);

    // Each seed as it stands first, so that a saved input runs again.
    for (const std::string& seed : pool) {
        current = seed;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    }
    Mutator mutator(mostBytes, pool);
    const auto start = std::chrono::steady_clock::now();
    std::size_t longest = 0;
    long run = 0;
    for (; run < runs; ++run) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            seconds)
            break;
        current = mutator.Mutate(pool[run % pool.size()]);
        longest = std::max(longest, current.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(current.data()),
                               current.size());
        // Keep some of the mutants, so that changes build on changes.
        if (run % 16 == 0 && pool.size() < 256) pool.push_back(current);
    }
    fmt::print("{} runs, the longest input {} bytes, no fault\n", run, longest);
}
