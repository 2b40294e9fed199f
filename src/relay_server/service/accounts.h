#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QRX::Relay {

/// The sessions met lately, by the hash of their token, so that a form post finds its user without
/// asking the store. The store has the last word: what is missing here may be found there.
class Accounts {
public:
    /// 0 for a token that is not known here or has expired.
    int Find(std::string_view tokenHash, std::int64_t now, double seenAt);
    void Remember(std::string tokenHash, int id, std::int64_t expiresAt, double seenAt);
    /// The expired, and those not met since `unusedSince`.
    void Forget(std::int64_t now, double unusedSince);

private:
    struct Entry {
        int id = 0;
        std::int64_t expiresAt = 0;  ///< seconds of UTC since 1970
        double seenAt = 0;
    };

    std::unordered_map<std::string, Entry> byTokenHash;
};

}  // namespace QRX::Relay
