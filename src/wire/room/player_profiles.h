#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace QRX::Multiplayer {

struct SnapshotPlayerProfile;

/// How the relay carries a profile that it keeps: valid UTF-8 as unpadded URL-safe Base64.
/// Limits count the UTF-8 bytes.
namespace PlayerProfileProtocol {

inline constexpr int WireVersion = 1;
inline constexpr int DefaultMaximumBytes = 4096;
inline constexpr std::string_view Capability = "staticPlayerProfiles";
inline constexpr std::string_view EncodingName = "base64url";

/// The count is reported also when it is over the limit.
bool TryEncodeUtf8(std::string_view value, int maximumBytes, std::string& encoded,
                   int& decodedByteCount);
bool TryDecodeUtf8(std::string_view encoded, int maximumBytes, std::string& value,
                   int& decodedByteCount);
/// Checks the form and the size of a payload without decoding it.
bool TryGetDecodedByteCount(std::string_view encoded, int maximumBytes, int& decodedByteCount);

}  // namespace PlayerProfileProtocol

/// The newest profile of each remote player. It ignores replays and refuses a reused revision.
class PlayerProfileCache {
public:
    explicit PlayerProfileCache(int capacity);

    int Count() const { return static_cast<int>(entries.size()); }
    /// On success `decodedPayload` is the player's newest profile, whether or not this row
    /// `changed` it.
    bool TryApply(const SnapshotPlayerProfile& row, int maximumBytes, std::string& decodedPayload,
                  bool& changed, std::string& error);
    bool TryGet(int userId, std::string& decodedPayload, std::int64_t& revision) const;
    void Remove(int userId) { entries.erase(userId); }
    void RemoveMissing(const std::unordered_set<int>& keep);
    void Clear() { entries.clear(); }

private:
    struct Entry {
        std::int64_t Revision = 0;
        std::string EncodedPayload;
        std::string DecodedPayload;
    };

    std::unordered_map<int, Entry> entries;
};

}  // namespace QRX::Multiplayer
