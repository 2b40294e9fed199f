/*
 * Prepares and empties the lists of hits in a report.
 */
#include "player_data/word_filter/censor_report.h"

#include <stdexcept>

namespace QRX::Tools::Censorship {

CensorReport::CensorReport(int initialCapacity) {
    // Checked before reserve, whose unsigned parameter would turn -1 into a huge size.
    if (initialCapacity < 0) throw std::out_of_range("initialCapacity");
    blockedHits.reserve(initialCapacity);
    allowedHits.reserve(initialCapacity);
}

void CensorReport::Clear() {
    blockedHits.clear();
    allowedHits.clear();
}

}  // namespace QRX::Tools::Censorship
