#include <benchmark/benchmark.h>

#include <random>

#include "allocations.h"
#include "player_data/word_filter/censor_service.h"

namespace {

using namespace QRX::Tools::Censorship;

/// `count` made-up block words, "boo" among them, and an allowed word that holds it.
std::shared_ptr<CensorCollectionSO> MakeCollection(int count) {
    WordGroupSO block{.boundaryMode = CensorBoundaryMode::Anywhere, .words = {"boo"}};
    std::mt19937 random(1);
    while (std::ssize(block.words) < count) {
        std::string& word = block.words.emplace_back(8, ' ');
        for (char& letter : word) letter = static_cast<char>('a' + random() % 26);
    }
    const WordGroupSO allow{.groupId = "allow", .kind = CensorGroupKind::Allow, .words = {"booth"}};
    return std::make_shared<CensorCollectionSO>(CensorCollectionSO{
        .groups = {std::make_shared<WordGroupSO>(block), std::make_shared<WordGroupSO>(allow)}});
}

/// The time should grow with the bytes of the text and hardly at all with the listed words.
void WordFilterCensor(benchmark::State& state) {
    std::string chat;
    while (std::ssize(chat) < state.range(1))
        chat += "Meet me at the booth, b.o.o! Привет, yarış? ";
    const CensorService filter(MakeCollection(static_cast<int>(state.range(0))));
    CensorWorkspace workspace(512, 32);
    std::string text = filter.Censor(chat, workspace);

    {
        const bench::AllocationCounter allocations(state);
        for (auto _ : state) {
            text = chat;
            text = filter.Censor(std::move(text), workspace);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetBytesProcessed(state.iterations() * std::ssize(chat));
}
BENCHMARK(WordFilterCensor)
    ->ArgNames({"words", "bytes"})
    ->ArgsProduct({{100, 1'000, 10'000}, {200, 2'000, 20'000}});

}  // namespace
