/*
 * Sizes the buffers that the filter's queries share. The constructor reserves them up front, and
 * the `Ensure` methods grow them by doubling when a longer text arrives.
 */
#include "player_data/word_filter/censor_workspace.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace QRX::Tools::Censorship {
namespace {

// Reserving no more than asked would reallocate for every slightly longer text.
template <class Buffer>
void Ensure(Buffer& buffer, int required) {
    const int current = static_cast<int>(buffer.capacity());
    if (current < required) buffer.reserve(CensorWorkspace::GrowCapacity(current, required));
}

}  // namespace

CensorWorkspace::CensorWorkspace(int initialTextCapacity, int initialMatchCapacity) {
    if (initialTextCapacity <= 0) throw std::out_of_range("initialTextCapacity");
    if (initialMatchCapacity < 0) throw std::out_of_range("initialMatchCapacity");
    for (auto* text : {&source, &normalized, &output}) text->reserve(initialTextCapacity);
    runs.reserve(initialTextCapacity);
    matches.reserve(initialMatchCapacity);
    for (auto* list : {&candidates, &allows, &accepted}) list->reserve(initialMatchCapacity);
}

void CensorWorkspace::EnsureTextCapacity(int required) {
    Ensure(source, required);
    Ensure(normalized, required);
    // One slot per source unit is enough, as a unit starts at most one run.
    Ensure(runs, required);
}

void CensorWorkspace::EnsureOutputCapacity(int required) {
    Ensure(output, required);
}

int CensorWorkspace::GrowCapacity(int current, int required) {
    int capacity = std::max(4, current);
    while (capacity < required) {
        // Another doubling would overflow `int`, so the exact need is returned. Otherwise 9 needed
        // from 0 gives 4, 8, 16.
        if (capacity > std::numeric_limits<int>::max() / 2) return required;
        capacity *= 2;
    }
    return capacity;
}

}  // namespace QRX::Tools::Censorship
