#pragma once

#include <string>
#include <vector>

namespace QRX::Tools::Censorship {

/// A span that was masked. Places count UTF-16 units.
struct CensorHit {
    int start;
    int length;
    std::string pattern;  ///< the entry as its list writes it
    std::string groupId;
    std::string scopeId;

    bool operator==(const CensorHit&) const = default;
};

/// A blocked word that an allow entry spared.
struct CensorAllowHit {
    int start;
    int length;
    std::string blockPattern;
    std::string blockGroupId;
    std::string allowPattern;
    std::string allowGroupId;
    std::string scopeId;

    bool operator==(const CensorAllowHit&) const = default;
};

/// What one call of `CensorService::Censor` masked and what it spared, from left to right.
class CensorReport {
public:
    /// Throws std::out_of_range for a negative capacity.
    explicit CensorReport(int initialCapacity = 0);

    const std::vector<CensorHit>& BlockedHits() const { return blockedHits; }
    const std::vector<CensorAllowHit>& AllowedHits() const { return allowedHits; }
    void Clear();

private:
    friend class CensorService;

    std::vector<CensorHit> blockedHits;
    std::vector<CensorAllowHit> allowedHits;
};

}  // namespace QRX::Tools::Censorship
