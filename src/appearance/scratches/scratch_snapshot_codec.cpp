/*
 * Packs scratch marks into a byte buffer and back, with Base64 around it. Byte 0 is the version,
 * and each mark takes 36 bytes: four for the panel key and two for each of sixteen half floats,
 * low byte first. Encode and TryDecode have to agree on this layout. Both test matrices with
 * IsValid, but Encode skips a bad mark while TryDecode refuses the whole text.
 */
#include "appearance/scratches/scratch_snapshot_codec.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/base64.h"
#include "engine/core/half.h"

namespace QRX::Multiplayer {

namespace {

using Buffer = std::array<std::uint8_t, ScratchSnapshotCodec::MaxBytes>;

void WriteU16(Buffer& bytes, int at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, int at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

int ScratchSnapshotCodec::CapacityFor(int encodedChars) {
    // Four Base64 characters carry three bytes, and one byte goes to the version: 100 characters
    // give 75 bytes, and 74 / 36 leaves room for 2 marks. Below four characters the division is -1
    // / 36, which is 0.
    const int bytes = 3 * (std::max(encodedChars, 0) / 4);
    return std::clamp((bytes - 1) / MarkBytes, 0, MaxMarks);
}

bool ScratchSnapshotCodec::IsValid(const engine::Mat4& projection) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const float element = projection[column][row];
            // 65504 is the largest finite half float, so anything beyond it, infinity included,
            // would not survive the conversion. NaN needs its own test because every comparison
            // with it is false.
            if (std::isnan(element) || std::abs(element) > 65504.0f) return false;
        }
    }
    // This corner element carries the mark's opacity.
    const float opacity = projection[3][3];
    return opacity > 0.0f && opacity <= 1.0f;
}

std::optional<std::string> ScratchSnapshotCodec::Encode(std::span<const Mark> marks) {
    Buffer bytes{};
    bytes[0] = Version;
    int at = 1;
    for (const Mark& mark : marks) {
        // 24 marks fill the buffer exactly: 1 + 24 * 36 = 865 bytes.
        if (at + MarkBytes > MaxBytes) break;
        if (!IsValid(mark.Projection)) continue;
        WriteU16(bytes, at, static_cast<std::uint16_t>(mark.Panel & 0xFFFF));
        WriteU16(bytes, at + 2, static_cast<std::uint16_t>(mark.Panel >> 16));
        // Column by column: element (row r, column c) at 4c + r.
        for (int element = 0; element < 16; ++element) {
            WriteU16(bytes, at + 4 + 2 * element,
                     engine::FloatToHalf(mark.Projection[element / 4][element % 4]));
        }
        at += MarkBytes;
    }
    if (at == 1) return std::nullopt;
    return engine::EncodeBase64(std::span<const std::uint8_t>(bytes.data(), at));
}

bool ScratchSnapshotCodec::TryDecode(std::string_view encoded, std::span<Mark> marks, int& count) {
    count = 0;
    // 865 bytes take 289 groups of four characters, which makes the limit of 1156.
    if (encoded.empty() || encoded.size() > static_cast<size_t>(MaxEncodedChars)) return false;
    Buffer bytes{};
    const std::optional<size_t> length = engine::DecodeBase64Into(encoded, bytes);
    // At least one byte must follow the version, and with the remainder test that means at least
    // one whole mark.
    if (!length || *length < 2 || bytes[0] != Version || (*length - 1) % MarkBytes != 0) {
        return false;
    }
    const size_t total = (*length - 1) / MarkBytes;
    if (total > marks.size()) return false;
    for (size_t k = 0; k < total; ++k) {
        const int at = 1 + static_cast<int>(k) * MarkBytes;
        Mark& mark = marks[k];
        mark.Panel = ReadU16(bytes, at) | static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16;
        for (int element = 0; element < 16; ++element) {
            mark.Projection[element / 4][element % 4] =
                engine::HalfToFloat(ReadU16(bytes, at + 4 + 2 * element));
        }
        if (!IsValid(mark.Projection)) return false;
    }
    count = static_cast<int>(total);
    return true;
}

}  // namespace QRX::Multiplayer
