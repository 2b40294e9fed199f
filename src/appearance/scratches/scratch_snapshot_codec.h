#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace QRX::Multiplayer {

/// The short text that carries a car's paint scratches to the other players of a room: a version
/// byte, then for each mark its panel key and its matrix in half precision, in Base64.
class ScratchSnapshotCodec {
public:
    static constexpr int Version = 1;
    static constexpr int MaxMarks = 24;
    static constexpr int MarkBytes = 36;
    static constexpr int MaxBytes = 1 + MaxMarks * MarkBytes;
    static constexpr int MaxEncodedChars = 1156;

    struct Mark {
        std::uint32_t Panel = 0;
        engine::Mat4 Projection{1.0f};
    };

    /// How many marks fit in a text of at most so many characters.
    static int CapacityFor(int encodedChars);
    /// The valid marks, the first 24 of them; none when no mark was valid.
    static std::optional<std::string> Encode(std::span<const Mark> marks);
    /// All or nothing: on failure `count` is 0 and `marks` may hold a part of the text.
    static bool TryDecode(std::string_view encoded, std::span<Mark> marks, int& count);

private:
    static bool IsValid(const engine::Mat4& projection);
};

}  // namespace QRX::Multiplayer
