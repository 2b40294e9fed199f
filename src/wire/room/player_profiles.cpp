/*
 * Converts profiles to and from their bounded wire form and caches the newest one per player.
 * Decoding runs from cheap to costly: size, then digits, then the Base64 itself, then UTF-8. The
 * cache compares revisions before it decodes, so a replayed row costs no decoding, and it stores a
 * row only once its payload has passed.
 */
#include "wire/room/player_profiles.h"

#include <array>

#include "engine/core/base64.h"
#include "engine/core/text.h"
#include "wire/room/snapshot_packet.h"
#include "wire/room/validator.h"

namespace QRX::Multiplayer {

using namespace engine;

namespace {

/// A profile is mostly ASCII, which needs no decoding to be known for UTF-8.
bool IsUtf8(std::string_view text) {
    // The first byte with its high bit set must begin a character, because the bytes before it are
    // complete ASCII characters; checking can start there.
    const auto wide = std::ranges::find_if(text, [](char c) { return c & 0x80; });
    return wide == text.end() || IsValidUtf8(text.substr(wide - text.begin()));
}

/// The digits of URL-safe Base64, looked up, since the relay reads every profile sent to it.
bool IsUrlDigit(char c) {
    static const auto digits = [] {
        std::array<bool, 256> digits{};
        // Filled once, on the first call. The '.' is taken out because URL-safe Base64 has no such
        // digit.
        for (int c = 0; c < 256; ++c)
            digits[c] =
                QrxMultiplayerValidator::IsIdCharacter(static_cast<char32_t>(c)) && c != '.';
        return digits;
    }();
    // A plain `char` may be negative, which would index before the table.
    return digits[static_cast<unsigned char>(c)];
}

}  // namespace

bool PlayerProfileProtocol::TryEncodeUtf8(std::string_view value, int maximumBytes,
                                          std::string& encoded, int& decodedByteCount) {
    encoded.clear();
    decodedByteCount = 0;
    if (maximumBytes < 0 || !IsValidUtf8(value)) return false;
    decodedByteCount = static_cast<int>(value.size());
    // The count is already set here, so a caller can tell text that is too long from invalid text,
    // for which it stays 0.
    if (decodedByteCount > maximumBytes) return false;
    encoded = EncodeBase64(value, Base64::UrlSafe);
    return true;
}

bool PlayerProfileProtocol::TryDecodeUtf8(std::string_view encoded, int maximumBytes,
                                          std::string& value, int& decodedByteCount) {
    value.clear();
    // Bounds the payload before any memory is spent on decoding it.
    if (!TryGetDecodedByteCount(encoded, maximumBytes, decodedByteCount)) return false;
    std::optional<std::string> text = DecodeBase64Text(encoded, Base64::UrlSafe);
    if (!text || !IsUtf8(*text)) {
        decodedByteCount = 0;
        return false;
    }
    value = std::move(*text);
    return true;
}

bool PlayerProfileProtocol::TryGetDecodedByteCount(std::string_view encoded, int maximumBytes,
                                                   int& decodedByteCount) {
    decodedByteCount = 0;
    // Four digits carry three bytes, rounded down for an unpadded tail: 6 digits give 4 bytes, 7
    // give 5.
    const std::int64_t bytes = std::ssize(encoded) * 3 / 4;
    // A remainder of one digit holds just 6 bits, too few for a byte. The length is tested first,
    // so an oversized payload is not scanned.
    if (bytes > maximumBytes || encoded.size() % 4 == 1 ||
        !std::ranges::all_of(encoded, IsUrlDigit))
        return false;
    decodedByteCount = static_cast<int>(bytes);
    return true;
}

PlayerProfileCache::PlayerProfileCache(int capacity) {
    // Reserves room but sets no limit; the minimum of 1 also keeps a negative capacity from
    // becoming a huge unsigned size.
    entries.reserve(std::max(1, capacity));
}

bool PlayerProfileCache::TryApply(const SnapshotPlayerProfile& row, int maximumBytes,
                                  std::string& decodedPayload, bool& changed, std::string& error) {
    decodedPayload.clear();
    changed = false;
    error.clear();
    const auto known = entries.find(row.UserId);
    int bytes = 0;

    if (row.UserId <= 0 || row.ProfileRevision < 0) {
        // Success is read from `error` at the end, so each refusal has to set a text.
        error = "Player profile row contains invalid identifiers.";
    } else if (known != entries.end() && row.ProfileRevision <= known->second.Revision) {
        const Entry& entry = known->second;
        // With revision 5 stored, a row of revision 4 succeeds and returns the text of 5, an
        // identical row 5 does the same, and a row 5 with another payload is refused.
        if (row.ProfileRevision == entry.Revision && row.EncodedPayload != entry.EncodedPayload) {
            error = "Player profile revision was reused for different content.";
        } else {
            decodedPayload = entry.DecodedPayload;
        }
    } else if (!PlayerProfileProtocol::TryDecodeUtf8(row.EncodedPayload, maximumBytes,
                                                     decodedPayload, bytes)) {
        error = "Player profile payload is not valid bounded base64url UTF-8 data.";
    } else {
        // Reached only after a successful decode, so a bad newer row leaves the stored profile in
        // place.
        entries[row.UserId] = {row.ProfileRevision, row.EncodedPayload, decodedPayload};
        changed = true;
    }
    return error.empty();
}

bool PlayerProfileCache::TryGet(int userId, std::string& decodedPayload,
                                std::int64_t& revision) const {
    const auto found = entries.find(userId);
    const bool known = found != entries.end();
    decodedPayload = known ? found->second.DecodedPayload : "";
    // A stored revision can be 0 as well, so only the return value tells whether the player is
    // known.
    revision = known ? found->second.Revision : 0;
    return known;
}

void PlayerProfileCache::RemoveMissing(const std::unordered_set<int>& keep) {
    // The revision is forgotten with the profile, so a player who returns may start again from a
    // lower one.
    std::erase_if(entries, [&](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace QRX::Multiplayer
